#include "ostrel/COstrelApp.h"

#include "ostrel/CKestovaDlg.h"
#include "ostrel/SdlDialogWindow.h"
#include "ostrel/SdlLoopPlatform.h"

namespace {

// The window, the loop's pump and the dialog live until the program exits,
// and go in the reverse order: dialog, pump, window.
struct MainDialog {
    SdlDialogWindow window;
    SdlLoopPlatform pump{window.Native()};
    CKestovaDlg dialog{window, pump};

    MainDialog()
    {
        pump.SetHandler([this](const WindowEvent& event) { dialog.HandleEvent(event); });
    }
};

MainDialog& TheDialog()
{
    static MainDialog instance;
    return instance;
}

// With the display gone, the dialog's close still lets go of both shared
// blocks (it does not touch the window) before the process ends.
void CloseOnDisplayLoss()
{
    TheDialog().dialog.OnSysCommand(CKestovaDlg::kScClose, 0);
}

} // namespace

bool COstrelApp::InitInstance()
{
    MainDialog& main = TheDialog();
    Window::SetDisplayLostHandler(&CloseOnDisplayLoss);
    exitCode_ = main.dialog.DoModal() < 0 ? 1 : 0;
    // The window is gone; the dialog is destroyed at exit.
    Window::SetDisplayLostHandler(nullptr);
    return false;
}

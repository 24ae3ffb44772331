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

} // namespace

bool COstrelApp::InitInstance()
{
    exitCode_ = TheDialog().dialog.DoModal() < 0 ? 1 : 0;
    return false;
}

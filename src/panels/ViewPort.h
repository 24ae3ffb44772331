// Where the mouse is on the cockpit picture. The scroll offsets and the
// mouse point are shared by every view port (the dialog sets them); each
// view port has its own rectangle and origin.
#pragma once

struct ViewPoint {
    int x = 0;
    int y = 0;
    friend bool operator==(const ViewPoint&, const ViewPoint&) = default;
};

struct ViewRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    friend bool operator==(const ViewRect&, const ViewRect&) = default;
};

// A point on the rectangle's edge is outside.
inline bool StrictlyInside(const ViewRect& r, const ViewPoint& p)
{
    return r.left < p.x && p.x < r.right && r.top < p.y && p.y < r.bottom;
}

class CViewPort {
public:
    static void SetScroll(int scrollX, int scrollY, int mouseX, int mouseY);
    static void SetPictureSize(int width, int height);

    void SetRect(int left, int top, int right, int bottom);
    ViewRect GetRect() const { return rect_; }
    void SetOrigin(int x, int y);
    ViewPoint GetOrigin() const { return origin_; }

    // The last mouse point on the picture (scroll offsets added).
    static ViewPoint GetPicturePoint();
    // The picture point relative to this view port's origin.
    ViewPoint GetLocalPoint() const;

private:
    static int pictureWidth_;
    static int pictureHeight_;
    static int scrollX_;
    static int scrollY_;
    static int mouseX_;
    static int mouseY_;

    ViewRect rect_;
    ViewPoint origin_;
};

#include "panels/ViewPort.h"

int CViewPort::pictureWidth_ = 0;
int CViewPort::pictureHeight_ = 0;
int CViewPort::scrollX_ = 0;
int CViewPort::scrollY_ = 0;
int CViewPort::mouseX_ = 0;
int CViewPort::mouseY_ = 0;

void CViewPort::SetScroll(int scrollX, int scrollY, int mouseX, int mouseY)
{
    scrollX_ = scrollX;
    scrollY_ = scrollY;
    mouseX_ = mouseX;
    mouseY_ = mouseY;
}

void CViewPort::SetPictureSize(int width, int height)
{
    pictureWidth_ = width;
    pictureHeight_ = height;
}

void CViewPort::SetRect(int left, int top, int right, int bottom)
{
    rect_ = {left, top, right, bottom};
}

void CViewPort::SetOrigin(int x, int y)
{
    origin_ = {x, y};
}

ViewPoint CViewPort::GetPicturePoint()
{
    return {mouseX_ + scrollX_, mouseY_ + scrollY_};
}

ViewPoint CViewPort::GetLocalPoint() const
{
    const ViewPoint picture = GetPicturePoint();
    return {picture.x - origin_.x, picture.y - origin_.y};
}

// Clipping of a rectangular pixel copy from a picture onto a target.
#pragma once

struct CopyArea {
    int sourceX;
    int sourceY;
    int targetX;
    int targetY;
    int width;
    int height;
};

// Cuts the copy down to the part that lies inside both the picture
// (sourceWidth x sourceHeight) and the target (targetWidth x targetHeight),
// moving both corners together. False when nothing is left to copy.
bool ClipCopyArea(CopyArea& area, int sourceWidth, int sourceHeight, int targetWidth, int targetHeight);

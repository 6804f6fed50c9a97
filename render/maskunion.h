#pragma once

class QImage;

// Sets in the one-bit image dst every pixel that is set in the one-bit image src placed at
// (x, y). Both are Format_MonoLSB. The parts of src that fall outside dst are dropped, so
// offsets may be negative and src may be larger than dst.
void orMaskImage(QImage& dst, int x, int y, const QImage& src);

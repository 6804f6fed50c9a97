#pragma once

#include <QImage>
#include <QPoint>

// A tick's box composed with plain loops instead of a painter: the painter's set-up, clips
// and blend dispatch cost a clock waking once a second more than the few thousand pixels
// themselves. Both give the same pixels, to the bit.
//
// src is placed with its top-left at `at` in dst's pixels; only where the two overlap is
// written. Each returns false and leaves dst alone for formats it does not take: dst and a
// copied src must share RGB32 or premultiplied ARGB32; a laid src may be either of these.

// Copies src into dst, as the painter's Source composition does.
bool copyInto(QImage& dst, const QImage& src, QPoint at);
// Lays src over dst, as the painter's SourceOver composition of an untransformed image does.
bool layOver(QImage& dst, const QImage& src, QPoint at);

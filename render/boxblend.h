#pragma once

#include <QImage>
#include <QPoint>
#include <utility>
#include <vector>

// A tick's box composed with plain loops instead of a painter: the painter's set-up, clips
// and blend dispatch cost a clock waking once a second more than the few thousand pixels
// themselves. Both give the same pixels, to the bit.
//
// src is placed with its top-left at `at` in dst's pixels; only where the two overlap is
// written. Each returns false and leaves dst alone for formats it does not take: dst and a
// copied src must share RGB32 or premultiplied ARGB32; a laid src may be either of these.

// Copies src into dst, as the painter's Source composition does.
bool copyInto(QImage& dst, const QImage& src, QPoint at);
// For each row of an image, the first and last column that hold any colour or alpha; a row
// with none has first > last. Kept with a mostly clear image, it spares the blend its clear
// pixels.
using RowSpans = std::vector<std::pair<int, int>>;
RowSpans paintedSpans(const QImage& image);

// Lays src over dst, as the painter's SourceOver composition of an untransformed image does;
// with spans, src's paintedSpans, only the painted columns are visited.
bool layOver(QImage& dst, const QImage& src, QPoint at, const RowSpans* spans = nullptr);

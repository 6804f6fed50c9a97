#pragma once

#include <QByteArrayView>
#include <QString>

// The characters of GB2312 (EUC-CN) bytes, exactly as the toolkit's "GB2312" decoder gives
// them, also for bytes that are no GB2312 and for a two-byte character cut after its first
// byte (that half is dropped). The C library's converter decodes the text where it agrees with
// the toolkit's; the toolkit's decoder, which keeps over a megabyte of conversion tables in
// the clock's memory once used, is asked only for text the C library's would read otherwise.
QString decodeGb2312(QByteArrayView bytes);

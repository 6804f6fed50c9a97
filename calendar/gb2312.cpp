#include "calendar/gb2312.h"

#include <QByteArray>
#include <QStringDecoder>
#include <cerrno>
#include <iconv.h>

namespace {
// The one character of GB2312 that the two converters read differently: 0xA3A7 is U+00B4
// (acute accent) to the toolkit and U+FF07 (fullwidth apostrophe) to the C library.
constexpr char16_t disputedCharacter = u'\uFF07';

bool isLeadByte(char byte) {
    const unsigned char value = static_cast<unsigned char>(byte);
    return value >= 0xA1 && value <= 0xFE;
}

// The C library's decoding, or false where it differs from the toolkit's or fails: a byte it
// cannot read, a missing converter, or an unfinished character other than a cut two-byte one.
bool decodeWithCLibrary(QByteArrayView bytes, QString* text) {
    const iconv_t converter = ::iconv_open("UTF-8", "GB2312");
    if (converter == iconv_t(-1))
        return false;
    // A GB2312 character of one or two bytes is at most three bytes of UTF-8.
    QByteArray utf8(3 * bytes.size() + 1, Qt::Uninitialized);
    char* in = const_cast<char*>(bytes.data());
    size_t inLeft = size_t(bytes.size());
    char* out = utf8.data();
    size_t outLeft = size_t(utf8.size());
    const size_t result = ::iconv(converter, &in, &inLeft, &out, &outLeft);
    const int error = errno;
    ::iconv_close(converter);
    if (result == size_t(-1) && !(error == EINVAL && inLeft == 1 && isLeadByte(*in)))
        return false;
    utf8.truncate(out - utf8.data());
    *text = QString::fromUtf8(utf8);
    return !text->contains(QChar(disputedCharacter));
}
} // namespace

QString decodeGb2312(QByteArrayView bytes) {
    QString text;
    if (bytes.isEmpty() || decodeWithCLibrary(bytes, &text))
        return text;
    QStringDecoder decoder("GB2312");
    return decoder.decode(bytes);
}

#pragma once

#include <QString>

// The about box's text and its one button, in simplified Chinese when the language is
// "zh-CN", in traditional Chinese for "zh-TW" and in English otherwise.
QString aboutText(const QString& language);
QString aboutButton(const QString& language);

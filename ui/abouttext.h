#pragma once

#include <QString>

// The about box's text and its one button, in Chinese when the language is "zh-CN" and in
// English otherwise.
QString aboutText(const QString& language);
QString aboutButton(const QString& language);

/*
 * Turns a SkinProblem into one line of text in the chosen language, and finds the first problem
 * that makes a skin unusable. Each row of the table holds a Simplified, a Traditional and an
 * English wording, with %1 to %3 for the problem's values; skinProblemText fills them in, and
 * anyBlocking rests on firstBlocking.
 */
#include "render/skinproblem.h"

#include "i18n/wordtable.h"

#include <iterator>

namespace {
// By SkinProblem::Kind.
const Words kTexts[] = {
    {"%1：这里没有皮肤：既不是文件夹，也不是皮肤的表盘图片",
     "%1：這裡沒有外觀：既不是資料夾，也不是外觀的錶盤圖片",
     "%1: no skin here: neither a folder nor the face picture of a skin"},
    {"%1：缺少这张图片", "%1：缺少這張圖片", "%1: missing"},
    {"%1：不读取：%2", "%1：不讀取：%2", "%1: not read: %2"},
    {"%1：%2 像素，大于 %3：不读取", "%1：%2 像素，大於 %3：不讀取",
     "%1: %2 pixels, more than %3: not read"},
    {"%1：不是时钟能读取的图片", "%1：不是時鐘能讀取的圖片",
     "%1: not a picture the clock can read"},
    {"%1：%2 像素，在 %3 大小下什么也不剩", "%1：%2 像素，在 %3 大小下什麼也不剩",
     "%1: %2 pixels leave nothing at size %3"},
    {"%1：%2 像素，与中心点图片的 %3 不同：表针绕中心点图片的中心转动",
     "%1：%2 像素，與中心點圖片的 %3 不同：錶針繞中心點圖片的中心轉動",
     "%1: %2 pixels, not the dot picture's %3: a hand turns about the dot picture's centre"},
    {"%1：在 %2 大小下没有不透明的像素：看不见这根表针",
     "%1：在 %2 大小下沒有不透明的像素：看不見這根錶針",
     "%1: no opaque pixel at size %2: it would not show"},
    {"%1：缺少日历页：不提供日历模式", "%1：缺少日曆頁：不提供日曆模式",
     "%1: no calendar page: calendar mode is not offered"},
    {"%1：%2 像素，不是正好 %3：时钟不用它，而放大普通图片",
     "%1：%2 像素，不是正好 %3：時鐘不用它，而放大普通圖片",
     "%1: %2 pixels, not exactly %3: the clock enlarges the plain picture instead"},
    {"%1：不读取：%2；用文件夹名", "%1：不讀取：%2；用資料夾名",
     "%1: not read: %2; the folder's name stands in"},
    {"%1：大于 %2 KiB：不读取；用文件夹名", "%1：大於 %2 KiB：不讀取；用資料夾名",
     "%1: larger than %2 KiB: not read; the folder's name stands in"},
    {"%1：%2 含有控制字符：不用", "%1：%2 含有控制字元：不用",
     "%1: %2 holds control characters: not used"},
    {"%1：%2 长于 %3 个字：截短", "%1：%2 長於 %3 個字：截短",
     "%1: %2 is longer than %3 characters: cut"},
    {"%1：%2", "%1：%2", "%1: %2"},
};
// The table needs one row per Kind, in enum order, with NotAFolderEntry last; a kind added without
// its row, or a row without its kind, stops the build here.
static_assert(std::size(kTexts) == SkinProblem::NotAFolderEntry + 1);
} // namespace

QString skinProblemText(const SkinProblem& problem, Language language) {
    // The kind's number is the row index, so the enum order and the table order must match.
    const QString text = wordOf(kTexts, int(problem.kind), language);
    // In one pass, so that a "%2" in a file name stays as it is.
    const QStringList& v = problem.values;
    switch (v.size()) {
    case 0:
        return text;
    case 1:
        return text.arg(v[0]);
    case 2:
        return text.arg(v[0], v[1]);
    // Values past the third are dropped; no text in the table goes beyond %3.
    default:
        return text.arg(v[0], v[1], v[2]);
    }
}

bool anyBlocking(const QList<SkinProblem>& problems) {
    return firstBlocking(problems) != nullptr;
}

const SkinProblem* firstBlocking(const QList<SkinProblem>& problems) {
    // Returns the address of an element of the caller's list, so the pointer lives only as long as
    // that list is unchanged; an empty list gives null.
    for (const SkinProblem& problem : problems)
        if (problem.blocking)
            return &problem;
    return nullptr;
}

/*
 * Runs the picture-level skin check, prints each problem with a translated mark, then the verdict
 * under the skin's shown name.
 */
#include "app/skincheckcommand.h"

#include "i18n/wordtable.h"
#include "render/skincheck.h"
#include "render/skinini.h"

#include <QFileInfo>
#include <QTextStream>

namespace {
const Words kMarks[] = {{"错误", "錯誤", "error"}, {"警告", "警告", "warning"}};
const Words kVerdicts[] = {
    {"%1：时钟在菜单提供的每种大小下都能使用这个皮肤",
     "%1：時鐘在選單提供的每種大小下都能使用這個外觀",
     "%1: the clock can use this skin at every size the menu offers"},
    {"%1：时钟不能使用这个皮肤", "%1：時鐘不能使用這個外觀", "%1: the clock cannot use this skin"}};
} // namespace

int printSkinCheck(const QString& path, Language language, QTextStream& out) {
    const SkinFiles files = skinFilesAt(path);
    const QList<SkinProblem> problems = checkSkin(files, SkinCheckDepth::Pictures);
    for (const SkinProblem& problem : problems)
        out << wordOf(kMarks, problem.blocking ? 0 : 1, language) << ": "
            << skinProblemText(problem, language) << '\n';
    // Warnings leave the exit status at 0; a single blocking problem makes it 1.
    const bool usable = !anyBlocking(problems);
    QString name = path;
    // Without an ini file the verdict names the path as given.
    if (!files.ini.isEmpty())
        name = skinShownName(readSkinIni(files.ini), language, QFileInfo(path).fileName());
    out << wordOf(kVerdicts, usable ? 0 : 1, language).arg(name) << '\n';
    // Flushed so the lines are out before the caller ends the process.
    out.flush();
    return usable ? 0 : 1;
}

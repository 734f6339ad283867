#include "engine/script/script_source.h"

#include <QFile>
#include <QFileInfo>
#include <QString>

#include "engine/files/file_paths.h"
#include "engine/script/lua_sandbox.h"

namespace tolv {

namespace {

bool scriptNameIsBare(const std::u16string& name)
{
    if (name.empty() || name[0] == u'.')
        return false;
    for (const char16_t c : name) {
        if (c == u'/' || c == u'\\' || c < 0x20 || c == 0x7f)
            return false;
    }
    return true;
}

} // namespace

bool resolveScriptPath(const std::u16string& name, const std::u16string& folder, std::u16string& path)
{
    if (!scriptNameIsBare(name))
        return false;
    const QString file = QString::fromStdU16String(name);
    if (!folder.empty()) {
        QString candidate = QString::fromStdU16String(folder);
        if (!candidate.endsWith(u'/'))
            candidate += u'/';
        candidate += file;
        // A link is followed only to a regular file inside the folder itself: a shared brush set
        // could otherwise carry a link to any file of the user's.
        const QFileInfo info(candidate);
        const QString target = info.canonicalFilePath();
        const QString inside = QFileInfo(QString::fromStdU16String(folder)).canonicalFilePath() + u'/';
        if (info.isFile() && !target.isEmpty() && inside.size() > 1 && target.startsWith(inside)) {
            path = target.toStdU16String();
            return true;
        }
        if (info.isSymLink())
            return false;
    }
    const QString builtIn = QStringLiteral(":/bs/") + file;
    if (QFileInfo(builtIn).isFile()) {
        path = builtIn.toStdU16String();
        return true;
    }
    return false;
}

bool readScriptSource(const std::u16string& path, std::string& source, std::string& error)
{
    // Opened only as a regular file: a FIFO picked as a script would keep the open waiting for ever.
    QFile file(QString::fromStdU16String(path));
    if (!openRegularFileRead(file)) {
        error = "script file cannot be read";
        return false;
    }
    if (file.size() > kMaxScriptBytes) {
        error = "script file too large";
        return false;
    }
    const QByteArray bytes = file.read(kMaxScriptBytes + 1);
    if (bytes.size() > kMaxScriptBytes) {
        error = "script file too large";
        return false;
    }
    source.assign(bytes.constData(), size_t(bytes.size()));
    return true;
}

bool scriptSourceAccepted(const std::string& source, std::string& error)
{
    if (int64_t(source.size()) > kMaxScriptBytes) {
        error = "script too large";
        return false;
    }
    CLuaSandbox sandbox;
    if (!sandbox.open()) {
        error = "script state cannot be created";
        return false;
    }
    return sandbox.compile(source, "=cloud", error);
}

} // namespace tolv

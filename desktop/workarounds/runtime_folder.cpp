// SPDX-FileCopyrightText: 2026 Шансолёт contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// No runtime folder of Qt's own where the session has none.
#include "desktop/workarounds/runtime_folder.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace desktop::workaround {

namespace {

struct Variable {
    const char* name;
    std::optional<QByteArray> value;  // none: unset

    void save() { value = qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt; }
    void restore() const
    {
        if (value)
            qputenv(name, *value);
        else
            qunsetenv(name);
    }
};

bool g_standingIn = false;
Variable g_temporaryFolder{"TMPDIR", {}};
Variable g_runtimeFolder{"XDG_RUNTIME_DIR", {}};
QtMessageHandler g_messagesBefore = nullptr;

void withoutRuntimeFolderWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (!message.startsWith(QLatin1String("QStandardPaths: ")))
        g_messagesBefore(type, context, message);
}

}  // namespace

void standInForMissingRuntimeFolder()
{
    const QByteArray folder = qgetenv("XDG_RUNTIME_DIR");
    struct stat status{};
    const bool named = folder.startsWith('/') && lstat(folder.constData(), &status) == 0;
    // A private runtime folder of the user's, as QStandardPaths checks it: an absolute
    // path to a folder owned by the user that no one else may enter.
    if (named && S_ISDIR(status.st_mode) && status.st_uid == geteuid() && (status.st_mode & 0777) == 0700)
        return;
    g_standingIn = true;
    g_temporaryFolder.save();
    g_runtimeFolder.save();
    qputenv("TMPDIR", "/dev/null");
    // QStandardPaths would make a folder named that does not exist; one that
    // exists (not private, or not the user's) may still hold the
    // compositor's socket, which the application object connects to.
    if (!named)
        qunsetenv("XDG_RUNTIME_DIR");
    g_messagesBefore = qInstallMessageHandler(withoutRuntimeFolderWarnings);
}

void endRuntimeFolderStandIn()
{
    if (!g_standingIn)
        return;
    g_standingIn = false;
    qInstallMessageHandler(g_messagesBefore);
    g_temporaryFolder.restore();
    g_runtimeFolder.restore();
}

}  // namespace desktop::workaround

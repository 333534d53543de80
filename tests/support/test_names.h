// SPDX-FileCopyrightText: 2026 Шансолёт contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// Readable names of test parameters in test listings.
#pragma once

#include <QKeySequence>
#include <QString>

#include <string>

namespace controls::testing {

inline std::string keyName(int key)
{
    return QKeySequence(key).toString().toStdString();
}

}  // namespace controls::testing

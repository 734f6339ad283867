#pragma once

#include <QString>
#include <QStringList>

#include <ostream>

// GoogleTest prints a type it has no printer for as its container elements or its bytes: a failing check of
// a QString read as arrays of "2-byte object <61-00>". These print Qt's strings and lists as text, found by
// argument-dependent lookup (Qt's types live in the global namespace). Every test binary has them through
// the shared precompiled header.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QStringList& texts, std::ostream* os)
{
    *os << '{';
    for (qsizetype i = 0; i < texts.size(); ++i) {
        if (i)
            *os << ", ";
        PrintTo(texts[i], os);
    }
    *os << '}';
}

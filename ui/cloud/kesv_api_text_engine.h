#pragma once

#include <QString>

#include "engine/page/text_engine_base.h"

// The text engine whose fonts the cloud service renders. Text styles made with it keep it, so that
// their text is rendered by the service again; until the service's renderer is reached the engine
// renders nothing and the text keeps the pictures it came with.
class KesvApiTextEngine : public tolv::CTextEngineBase {
public:
    // The one engine, made on first use.
    static KesvApiTextEngine* instance();

    QString name() const { return QStringLiteral("cloud"); }

private:
    KesvApiTextEngine() = default;
};

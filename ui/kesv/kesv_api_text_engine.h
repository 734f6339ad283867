#pragma once

#include <string>

#include "engine/text/text_engine.h"

// The text engine whose fonts the cloud service renders, named "cloud". Text styles made with it
// keep it, so that their text is rendered by the service again; until the service's renderer is
// reached the engine lists no family and draws nothing, and the text keeps the pictures it came
// with.
class KesvApiTextEngine : public tolv::CTextEngineBase {
public:
    // The one engine, made on first use.
    static KesvApiTextEngine* instance();

    bool firstCapability() const override { return false; }
    bool supportsCharacterSpacing() const override { return true; }
    bool supportsVertical() const override { return true; }
    bool supportsStrikeOut() const override { return false; }
    void enumerateFamilies() override {}
    tolv::CTextRendererBase* createRenderer() override;
    std::u16string name() const override { return u"cloud"; }

private:
    KesvApiTextEngine() = default;
};

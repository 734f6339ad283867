#pragma once

#include <gtest/gtest.h>

#include <QLocale>

#include "app/app_context.h"
#include "text/engine_text.h"

// A fresh context per test, with the system locale and the engine's table put back afterwards.
class AppContextTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        QLocale::setDefault(QLocale::c());
        tolv::setEngineTextTable(nullptr);
    }
    AppContext context;
};

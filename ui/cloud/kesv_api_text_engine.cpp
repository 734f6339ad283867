/*
 * Hands out one shared engine, which callers must not delete.
 */
#include "ui/cloud/kesv_api_text_engine.h"

KesvApiTextEngine* KesvApiTextEngine::instance()
{
    static KesvApiTextEngine engine;
    return &engine;
}

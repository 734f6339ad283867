/*
 * Hands out one shared formats object, built on the first call.
 */
#include "ui/canvas/document_formats.h"

TDocumentFormats& documentFormats()
{
    static TDocumentFormats formats;
    return formats;
}

/*
 * Holds one shared table of format handlers, created empty on first use.
 */
#include "ui/canvasfiles/document_formats.h"

TDocumentFormats& documentFormats()
{
    static TDocumentFormats formats;
    return formats;
}

/*
 * Tracks the one current context for the whole program and calls a context's `bind` or `unbind`
 * only when that changes.
 */
#include "host/api/graphics/CGLContext.h"

namespace {
CGLContext* currentContext = nullptr;
}

CGLContext::~CGLContext() {
    // Keeps `current` from returning a destroyed context. `unbind` cannot be called here, as the
    // derived part is already gone.
    if (currentContext == this)
        currentContext = nullptr;
}

CGLContext* CGLContext::current() {
    return currentContext;
}

void CGLContext::setCurrent(CGLContext* context) {
    if (context == currentContext)
        return;
    // If `context` is null here, `currentContext` is not, because equal pointers returned above.
    if (context)
        context->bind();
    else
        currentContext->unbind();
    currentContext = context;
}

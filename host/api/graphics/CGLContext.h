#pragma once

#include <memory>

/// An OpenGL context. The host has its own current whenever it calls a patch.
class CGLContext : public std::enable_shared_from_this<CGLContext> {
public:
    CGLContext() = default;
    CGLContext(const CGLContext&) = delete;
    CGLContext& operator=(const CGLContext&) = delete;
    virtual ~CGLContext();

    static CGLContext* current();
    /// Null leaves no context current.
    static void setCurrent(CGLContext* context);

private:
    virtual void bind() = 0;
    virtual void unbind() = 0;
};

/// Makes a context current for a scope.
class ScopedCGLContext {
public:
    explicit ScopedCGLContext(CGLContext* context) { CGLContext::setCurrent(context); }
    ScopedCGLContext(const ScopedCGLContext&) = delete;
    ScopedCGLContext& operator=(const ScopedCGLContext&) = delete;
    ~ScopedCGLContext() { CGLContext::setCurrent(m_previous); }

private:
    CGLContext* m_previous = CGLContext::current();
};

// Mesa's llvmpipe as a drawing benchmark's peer, set up as its users would: an EGL surfaceless
// context on one rasteriser thread, a framebuffer object of the frame's size and shader programs,
// all made once before the timing.
#pragma once

#define GL_GLEXT_PROTOTYPES 1
#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GL/gl.h>
#include <GL/glext.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace llvmpipe_peer {

class Context {
public:
    Context(int width, int height) : width_(width), height_(height) {
        setenv("LP_NUM_THREADS", "0", 1);
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
        setenv("GALLIUM_DRIVER", "llvmpipe", 1);
        auto getDisplay =
            reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
        display_ =
            getDisplay ? getDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr) : EGL_NO_DISPLAY;
        EGLint major, minor;
        if (display_ == EGL_NO_DISPLAY || !eglInitialize(display_, &major, &minor) || !eglBindAPI(EGL_OPENGL_API)) {
            error = "no EGL surfaceless display";
            return;
        }
        context_ = eglCreateContext(display_, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, nullptr);
        if (context_ == EGL_NO_CONTEXT || !eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_)) {
            error = "no OpenGL context";
            return;
        }
        glGenFramebuffers(1, &fbo_);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
        glGenRenderbuffers(1, &colour_);
        glBindRenderbuffer(GL_RENDERBUFFER, colour_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
        glViewport(0, 0, width, height);
    }
    ~Context() {
        if (context_ != EGL_NO_CONTEXT) {
            for (GLuint program : programs_) glDeleteProgram(program);
            glDeleteRenderbuffers(1, &colour_);
            glDeleteFramebuffers(1, &fbo_);
            eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
            eglDestroyContext(display_, context_);
        }
        if (display_ != EGL_NO_DISPLAY) eglTerminate(display_);
    }
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    bool ok() const { return error.empty(); }
    const char* renderer() const { return reinterpret_cast<const char*>(glGetString(GL_RENDERER)); }

    // A linked program of the two shaders, its inputs bound to locations 0, 1, ... in order and its
    // output to the framebuffer; 0 (with `error` set) when it does not build.
    GLuint Program(const char* vertexShader, const char* fragmentShader, const std::vector<const char*>& inputs,
                   const char* output) {
        const GLuint program = glCreateProgram();
        programs_.push_back(program);
        for (const auto& [kind, text] : {std::pair<GLenum, const char*>{GL_VERTEX_SHADER, vertexShader},
                                         std::pair<GLenum, const char*>{GL_FRAGMENT_SHADER, fragmentShader}}) {
            const GLuint shader = glCreateShader(kind);
            glShaderSource(shader, 1, &text, nullptr);
            glCompileShader(shader);
            GLint compiled = 0;
            glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
            if (!compiled) {
                char log[1024] = {};
                glGetShaderInfoLog(shader, sizeof log, nullptr, log);
                error = std::string("shader: ") + log;
                return 0;
            }
            glAttachShader(program, shader);
            glDeleteShader(shader);
        }
        for (GLuint k = 0; k < inputs.size(); ++k) glBindAttribLocation(program, k, inputs[k]);
        glBindFragDataLocation(program, 0, output);
        glLinkProgram(program);
        GLint linked = 0;
        glGetProgramiv(program, GL_LINK_STATUS, &linked);
        if (!linked) {
            error = "the program did not link";
            return 0;
        }
        return program;
    }

    // A texture of 0xAARRGGBB texels, clamped at its edges, filtered bilinearly or not.
    static GLuint Texture(int unit, int width, int height, const uint32_t* texels, bool linear) {
        GLuint t;
        glActiveTexture(GLenum(GL_TEXTURE0 + unit));
        glGenTextures(1, &t);
        glBindTexture(GL_TEXTURE_2D, t);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, texels);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, linear ? GL_LINEAR : GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, linear ? GL_LINEAR : GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        return t;
    }

    // A vertex array over a buffer holding `bytes` of vertices, both bound; the caller describes
    // the vertices' attributes.
    static void VertexBuffer(const void* vertices, size_t bytes, GLuint& array, GLuint& buffer) {
        glGenVertexArrays(1, &array);
        glBindVertexArray(array);
        glGenBuffers(1, &buffer);
        glBindBuffer(GL_ARRAY_BUFFER, buffer);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(bytes), vertices, GL_STATIC_DRAW);
    }

    // The frame as 0xAARRGGBB words, top row first.
    std::vector<uint32_t> Pixels() const {
        std::vector<uint32_t> rows(size_t(width_) * size_t(height_)), out(rows.size());
        glReadPixels(0, 0, width_, height_, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, rows.data());
        for (int y = 0; y < height_; ++y)
            std::memcpy(&out[size_t(y) * size_t(width_)], &rows[size_t(height_ - 1 - y) * size_t(width_)],
                        size_t(width_) * 4);
        return out;
    }

    std::string error;

private:
    int width_, height_;
    EGLDisplay display_ = EGL_NO_DISPLAY;
    EGLContext context_ = EGL_NO_CONTEXT;
    GLuint fbo_ = 0, colour_ = 0;
    std::vector<GLuint> programs_;
};

// The largest and the mean difference of a colour channel between two frames of 0xAARRGGBB words.
inline void CompareFrames(const uint32_t* ours, const uint32_t* theirs, size_t count, int& largest, double& mean) {
    largest = 0;
    double sum = 0;
    for (size_t i = 0; i < count; ++i)
        for (int shift = 0; shift < 24; shift += 8) {
            const int d = std::abs(int((ours[i] >> shift) & 255) - int((theirs[i] >> shift) & 255));
            largest = d > largest ? d : largest;
            sum += d;
        }
    mean = count ? sum / (3.0 * double(count)) : 0;
}

}  // namespace llvmpipe_peer

#include "platform/gl/gl_program.h"

#include <vector>

#include "platform/digest.h"

namespace engine::gl {

namespace {

const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uMvp;
uniform mat3 uNormalMatrix;
uniform float uOutline;
out vec3 vNormal;
out vec2 vUv;
void main() {
    // The outline hull is the mesh pushed out along its normals, in the object's own units.
    gl_Position = uMvp * vec4(aPosition + aNormal * uOutline, 1.0);
    vNormal = uNormalMatrix * aNormal;
    vUv = aUv;
}
)";

// uLit 0 is unlit (and the flat outline colour), 1 is one directional light plus ambient.
const char* kMeshFragment = R"(
in vec3 vNormal;
in vec2 vUv;
uniform vec4 uColor;
uniform sampler2D uTexture;
uniform float uLit;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec2 uUvScale;
out vec4 fragColor;
void main() {
    vec4 c = uColor * texture(uTexture, vUv * uUvScale);
    float diffuse = max(dot(normalize(vNormal), -uLightDir), 0.0);
    vec3 lit = c.rgb * (uAmbient + uLightColor * diffuse);
    fragColor = vec4(mix(c.rgb, lit, uLit), c.a);
}
)";

const char* kQuadVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aParams;
layout(location = 4) in vec2 aLocal;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec2 vLocal;
out vec4 vColor;
out vec4 vParams;
void main() {
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
    vUv = aUv;
    vLocal = aLocal;
    vColor = aColor;
    vParams = aParams;
}
)";

// Rings, radial fills and round particles have no program here: they are drawn as plain pieces
// (QuadBatch::AddRing), as a program of their own would be one more for the driver to compile, and its
// `discard` would turn off the early depth test. MASK darkens with vColor everywhere except a hole:
// uMaskShape.x 0 for a circle of radius uMaskShape.y, 1 for a rectangle of uMaskShape.y by uMaskShape.z,
// around uMaskCenter; all in canvas units, which are pixels divided by uMaskScale.x, measured from the
// canvas centre (uMaskScale.yz, in pixels). SHAPE is a rounded rectangle in vColor, its distance field
// worked out per pixel so its edge stays one pixel soft at any size: aParams.y is the corner radius,
// aParams.z the edge's softness (a shadow's blur), aParams.w how far the shape lies inside the quad (room
// for that blur), all in screen pixels. SOLID is a plain colour: it samples nothing, which halves the cost
// of the large plain quads (bars, the guide's dimming).
const char* kQuadFragment = R"(
in vec2 vUv;
in vec2 vLocal;
in vec4 vColor;
in vec4 vParams;
uniform sampler2D uTexture;
uniform vec2 uMaskCenter;
uniform vec3 uMaskShape;
uniform vec3 uMaskScale;
uniform float uKeepInputs;  // never set: 0
out vec4 fragColor;
vec4 QuadColor();
// Every mode but the mask reads all four inputs whole, as the text program does its four (two vec2, then two
// vec4): Mesa's software renderer compiles a triangle-setup routine for each set of inputs a fragment program
// reads, on every start (its shader cache keeps none), so one set for them all is one compile instead of
// four. The mask reads the fragment's position, which makes a set of its own whatever else it reads.
void main() {
#ifdef MASK
    fragColor = QuadColor();
#else
    fragColor = QuadColor() + uKeepInputs * (vec4(vUv, vLocal) + vColor + vParams);
#endif
}
vec4 QuadColor() {
#ifdef MASK
    vec2 p = (gl_FragCoord.xy - uMaskScale.yz) / uMaskScale.x - uMaskCenter;
    // A soft rim of a few pixels: the hole reads as a spotlight, not a cut-out.
    float aa = 6.0 / uMaskScale.x;
    float inside;
    if (uMaskShape.x < 0.5) {
        inside = 1.0 - smoothstep(uMaskShape.y - aa, uMaskShape.y + aa, length(p));
    } else {
        vec2 e = abs(p) - 0.5 * uMaskShape.yz;
        inside = 1.0 - smoothstep(-aa, aa, max(e.x, e.y));
    }
    return vec4(vColor.rgb, vColor.a * (1.0 - inside));
#elif defined(SOLID)
    return vColor;
#elif defined(SHAPE)
    // The quad's size in pixels from how fast its 0..1 coordinates change, so turned quads work too.
    vec2 perPixel = vec2(length(vec2(dFdx(vLocal.x), dFdy(vLocal.x))), length(vec2(dFdx(vLocal.y), dFdy(vLocal.y))));
    vec2 size = 1.0 / max(perPixel, vec2(1e-6));
    vec2 halfSize = max(0.5 * size - vParams.w, vec2(0.0));
    float radius = min(vParams.y, min(halfSize.x, halfSize.y));
    vec2 q = abs((vLocal - 0.5) * size) - halfSize + radius;
    float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
    float soft = max(vParams.z, 1.0);
    return vec4(vColor.rgb, vColor.a * (1.0 - smoothstep(-0.5 * soft, 0.5 * soft, d)));
#else
    return vColor * texture(uTexture, vUv);
#endif
}
)";

GLuint CompileShader(GLenum type, const std::string& source) {
    const GLuint shader = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    return shader;
}

std::string InfoLog(GLuint object, bool program) {
    GLint length = 0;
    program ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length)
            : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> log(static_cast<size_t>(length > 0 ? length : 1));
    program ? glGetProgramInfoLog(object, length, nullptr, log.data())
            : glGetShaderInfoLog(object, length, nullptr, log.data());
    return log.data();
}

}  // namespace

// Nothing is asked of the driver here: a browser's GL runs in another process, and every status query
// waits for it to finish compiling.
PendingProgram StartProgram(const char* vertex, const char* fragment, const char* defines) {
    const std::string header = std::string(kShaderPreamble) + defines;
    PendingProgram p;
    p.vertex = CompileShader(GL_VERTEX_SHADER, header + vertex);
    p.fragment = CompileShader(GL_FRAGMENT_SHADER, header + fragment);
    p.program = glCreateProgram();
    glAttachShader(p.program, p.vertex);
    glAttachShader(p.program, p.fragment);
    glLinkProgram(p.program);
    return p;
}

// One wait for the whole program; the shaders' own logs are read only when it failed.
GLuint FinishProgram(const PendingProgram& p, std::string& error) {
    GLint ok = 0;
    glGetProgramiv(p.program, GL_LINK_STATUS, &ok);
    if (!ok) {
        for (const GLuint shader : {p.vertex, p.fragment}) {
            GLint compiled = 0;
            glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
            if (!compiled && error.empty())
                error = std::string(shader == p.vertex ? "vertex" : "fragment") +
                        " shader: " + InfoLog(shader, false);
        }
        if (error.empty()) error = "link: " + InfoLog(p.program, true);
    }
    glDeleteShader(p.vertex);
    glDeleteShader(p.fragment);
    if (ok) return p.program;
    glDeleteProgram(p.program);
    return 0;
}

namespace {

GLuint Link(const char* vertex, const char* fragment, const char* defines, std::string& error) {
    return FinishProgram(StartProgram(vertex, fragment, defines), error);
}

const char* const kMeshDefines[] = {"", ""};
const char* const kQuadDefines[] = {"", "#define SOLID\n", "#define MASK\n", "#define SHAPE\n"};

}  // namespace

ProgramSet::~ProgramSet() {
    for (size_t i = 0; i < m_mesh.size(); ++i)
        if (!m_meshTried[i] && m_meshStarted[i].program) FinishAndDrop(m_meshStarted[i]);
    for (size_t i = 0; i < m_quad.size(); ++i)
        if (!m_quadTried[i] && m_quadStarted[i].program) FinishAndDrop(m_quadStarted[i]);
    for (const MeshProgram& p : m_mesh)
        if (p.id) glDeleteProgram(p.id);
    for (const QuadProgram& p : m_quad)
        if (p.id) glDeleteProgram(p.id);
}

void ProgramSet::FinishAndDrop(const PendingProgram& p) {
    glDeleteShader(p.vertex);
    glDeleteShader(p.fragment);
    glDeleteProgram(p.program);
}

void ProgramSet::StartAll() {
    // The see-through meshes' own program is only for starts with helpers, which compile it themselves.
    for (size_t i = 0; i < m_mesh.size(); ++i)
        if (i != static_cast<size_t>(MeshVariant::SeeThrough) && !m_meshTried[i] && !m_meshStarted[i].program)
            m_meshStarted[i] = StartProgram(kMeshVertex, kMeshFragment, kMeshDefines[i]);
    for (size_t i = 0; i < m_quad.size(); ++i)
        if (!m_quadTried[i] && !m_quadStarted[i].program)
            m_quadStarted[i] = StartProgram(kQuadVertex, kQuadFragment, kQuadDefines[i]);
}

std::string ProgramSet::TakeError() {
    std::string e;
    e.swap(m_error);
    return e;
}

const MeshProgram& ProgramSet::Mesh(MeshVariant variant) {
    const auto i = static_cast<size_t>(variant);
    MeshProgram& p = m_mesh[i];
    if (m_meshTried[i]) return p;
    m_meshTried[i] = true;
    std::string error;
    const PendingProgram started = m_meshStarted[i].program
                                       ? m_meshStarted[i]
                                       : StartProgram(kMeshVertex, kMeshFragment, kMeshDefines[i]);
    p.id = FinishProgram(started, error);
    if (!p.id) {
        if (m_error.empty()) m_error = "the mesh shader does not build: " + error;
        return p;
    }
    p.mvp = glGetUniformLocation(p.id, "uMvp");
    p.normalMatrix = glGetUniformLocation(p.id, "uNormalMatrix");
    p.outline = glGetUniformLocation(p.id, "uOutline");
    p.color = glGetUniformLocation(p.id, "uColor");
    p.texture = glGetUniformLocation(p.id, "uTexture");
    p.lit = glGetUniformLocation(p.id, "uLit");
    p.lightDir = glGetUniformLocation(p.id, "uLightDir");
    p.lightColor = glGetUniformLocation(p.id, "uLightColor");
    p.ambient = glGetUniformLocation(p.id, "uAmbient");
    p.uvScale = glGetUniformLocation(p.id, "uUvScale");
    glUseProgram(p.id);
    glUniform1i(p.texture, 0);
    return p;
}

const QuadProgram& ProgramSet::Quad(QuadMode mode) {
    const auto i = static_cast<size_t>(mode);
    QuadProgram& p = m_quad[i];
    if (m_quadTried[i]) return p;
    m_quadTried[i] = true;
    std::string error;
    const PendingProgram started = m_quadStarted[i].program
                                       ? m_quadStarted[i]
                                       : StartProgram(kQuadVertex, kQuadFragment, kQuadDefines[i]);
    p.id = FinishProgram(started, error);
    if (!p.id) {
        if (m_error.empty()) m_error = "the quad shader does not build: " + error;
        return p;
    }
    p.viewProjection = glGetUniformLocation(p.id, "uViewProjection");
    p.texture = glGetUniformLocation(p.id, "uTexture");
    p.maskCenter = glGetUniformLocation(p.id, "uMaskCenter");
    p.maskShape = glGetUniformLocation(p.id, "uMaskShape");
    p.maskScale = glGetUniformLocation(p.id, "uMaskScale");
    glUseProgram(p.id);
    glUniform1i(p.texture, 0);
    return p;
}

uint64_t DigestSources(std::initializer_list<const char*> sources, uint64_t digest) {
    for (const char* source : sources)
        digest = Fnv1a(source, digest);
    return digest;
}

uint64_t ProgramSetSourcesDigest() {
    uint64_t digest =
        DigestSources({kShaderPreamble, kMeshVertex, kMeshFragment, kQuadVertex, kQuadFragment});
    for (const char* defines : kMeshDefines)
        digest = DigestSources({defines}, digest);
    for (const char* defines : kQuadDefines)
        digest = DigestSources({defines}, digest);
    return digest;
}

GLuint LinkProgram(const char* vertex, const char* fragment, const char* defines, std::string& error) {
    return Link(vertex, fragment, defines, error);
}

}  // namespace engine::gl

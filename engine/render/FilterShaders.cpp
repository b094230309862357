// The screen filters' shaders ("Kelvaro/Filters/<Name>"): each does its whole effect in its first
// pass, reading the parameters its component writes (integers as int uniforms).
#include "engine/render/BuiltInShaders.h"
#include "engine/render/Material.h"

namespace engine {

namespace {

// One row of the filter table. Both members point at string literals, which live as long as the
// program, so a row owns nothing and needs no clean-up. The order of the two members matters,
// because the rows below fill them by position: the name first, then the shader text.
struct FilterSource {
    // The last part of the shader's registered name. RegisterFilterShaders puts the common prefix
    // in front of it, so the row holds "BadTV" without a slash or folder. The resulting text is
    // the name the shader is registered under, so a new spelling here has to be matched wherever
    // the shader is asked for by name.
    const char* name;
    // The fragment body of the filter's only pass. It declares just its own parameters and main();
    // uv, fragColor, _MainTex, _MainTex_TexelSize, _Time and _ScreenParams are used without a
    // declaration, so they must come from the text put before the body. The uniform types count:
    // OpenGL refuses a float written to an int uniform, so changing a parameter from int to float
    // here also means changing how it is set.
    const char* body;
};

// Parameters used as divisors or cell counts are mostly held above zero with max(), so a filter
// left at 0 still draws: Pixcelate with _Horizontal 0 falls back to one column. Posterize scales
// by 0.9999 so that full white stays in the top step: at 4 levels, 1.0 gives floor(3.9996) = 3 and
// 3 / 3 = 1, where floor(4) would give 4 / 3. The loops in BarrelBlur, Bloom and TiltShift read
// the image 6, 25 and 49 times a pixel, and their divisors must change together with the loop
// bounds.
const FilterSource kFilters[] = {
    {"BadTV", R"(
uniform float _ThickDistort;
uniform float _FineDistort;
void main() {
    float t = _Time.y;
    float thick = sin(uv.y * 3.0 + t * 2.0) * _ThickDistort * 0.003;
    float fine = sin(uv.y * 300.0 + t * 40.0) * _FineDistort * 0.001;
    fragColor = texture(_MainTex, vec2(uv.x + thick + fine, uv.y));
})"},
    {"BarrelBlur", R"(
uniform float _Amount;
void main() {
    vec2 d = uv - 0.5;
    vec3 c = vec3(0.0);
    for (int i = 0; i < 6; ++i) {
        float k = 1.0 + _Amount * float(i) / 5.0 * dot(d, d) * 4.0;
        c += texture(_MainTex, 0.5 + d / k).rgb;
    }
    fragColor = vec4(c / 6.0, 1.0);
})"},
    {"Bleach", R"(
uniform float _Strength;
void main() {
    vec3 c = texture(_MainTex, uv).rgb;
    float l = dot(c, vec3(0.2126, 0.7152, 0.0722));
    vec3 blend = vec3(l);
    vec3 overlay = mix(2.0 * c * blend, 1.0 - 2.0 * (1.0 - c) * (1.0 - blend), step(0.5, blend));
    fragColor = vec4(mix(c, overlay, _Strength), 1.0);
})"},
    {"Bloom", R"(
uniform float _Strength;
uniform float _Size;
uniform float _CutOff;
void main() {
    vec3 c = texture(_MainTex, uv).rgb;
    vec3 glow = vec3(0.0);
    for (int x = -2; x <= 2; ++x)
        for (int y = -2; y <= 2; ++y) {
            vec3 s = texture(_MainTex, uv + vec2(x, y) * _MainTex_TexelSize.xy * _Size).rgb;
            glow += max(s - _CutOff, 0.0);
        }
    fragColor = vec4(c + glow / 25.0 * _Strength, 1.0);
})"},
    {"BrightContrast", R"(
uniform int _Brightness;  // -100..100
uniform int _Contrast;    // -100..100
void main() {
    vec3 c = texture(_MainTex, uv).rgb + float(_Brightness) / 100.0;
    c = (c - 0.5) * (1.0 + float(_Contrast) / 100.0) + 0.5;
    fragColor = vec4(c, 1.0);
})"},
    {"DotMatrix", R"(
uniform int _Amount;
uniform float _Size;
uniform float _Blur;
void main() {
    float cells = float(max(_Amount, 1));
    vec2 aspect = vec2(_ScreenParams.x / _ScreenParams.y, 1.0);
    vec2 g = uv * cells * aspect;
    vec2 cell = (floor(g) + 0.5) / (cells * aspect);
    float d = length(fract(g) - 0.5);
    float dot_ = 1.0 - smoothstep(_Size, _Size + max(_Blur, 0.001), d);
    fragColor = vec4(texture(_MainTex, cell).rgb * dot_, 1.0);
})"},
    {"Emboss", R"(
void main() {
    vec2 t = _MainTex_TexelSize.xy;
    vec3 c = texture(_MainTex, uv - t).rgb * 2.0 - texture(_MainTex, uv).rgb - texture(_MainTex, uv + t).rgb;
    float g = dot(c, vec3(0.333)) + 0.5;
    fragColor = vec4(vec3(g), 1.0);
})"},
    {"HarfTone", R"(
uniform float _Scale;
void main() {
    vec2 p = uv * _ScreenParams.xy / max(_Scale * 8.0, 1.0);
    float s = sin(0.785398), co = cos(0.785398);
    vec2 r = vec2(co * p.x - s * p.y, s * p.x + co * p.y);
    float pattern = (sin(r.x * 3.14159) * sin(r.y * 3.14159)) * 0.5 + 0.5;
    vec3 c = texture(_MainTex, uv).rgb;
    float l = dot(c, vec3(0.299, 0.587, 0.114));
    fragColor = vec4(vec3(step(pattern, l)) * c / max(l, 0.05) * 0.5 + vec3(step(pattern, l)) * 0.5, 1.0);
})"},
    {"HueSaturation", R"(
uniform int _Saturation;  // -100..100
uniform int _Angle;       // degrees of hue turn
uniform float _Speed;
void main() {
    vec3 c = texture(_MainTex, uv).rgb;
    float a = radians(float(_Angle));
    // Turning the hue is a rotation about the grey axis.
    vec3 k = vec3(0.57735);
    c = c * cos(a) + cross(k, c) * sin(a) + k * dot(k, c) * (1.0 - cos(a));
    float g = dot(c, vec3(0.299, 0.587, 0.114));
    fragColor = vec4(mix(vec3(g), c, 1.0 + float(_Saturation) / 100.0), 1.0);
})"},
    {"InstaColor", R"(
uniform float _Strength;
uniform int _Style;
void main() {
    vec3 c = texture(_MainTex, uv).rgb;
    vec3 styled;
    if (_Style == 1) styled = vec3(c.r * 1.1, c.g * 0.95, c.b * 0.8);       // warm
    else if (_Style == 2) styled = vec3(c.r * 0.85, c.g * 1.0, c.b * 1.15); // cold
    else if (_Style == 3) styled = vec3(dot(c, vec3(0.393, 0.769, 0.189)), dot(c, vec3(0.349, 0.686, 0.168)),
                                        dot(c, vec3(0.272, 0.534, 0.131)));   // sepia
    else styled = pow(c, vec3(0.9, 1.0, 1.1));                                // faded film
    fragColor = vec4(mix(c, styled, _Strength), 1.0);
})"},
    {"Kaleidoscope", R"(
void main() {
    vec2 d = uv - 0.5;
    float a = atan(d.y, d.x);
    float seg = 6.2831853 / 6.0;
    a = abs(mod(a, seg) - seg * 0.5);
    fragColor = texture(_MainTex, 0.5 + vec2(cos(a), sin(a)) * length(d));
})"},
    {"Lines", R"(
uniform int _Amount;
uniform float _Strength;
uniform float _Angle;
void main() {
    vec3 c = texture(_MainTex, uv).rgb;
    float a = _Angle * 3.14159;
    float p = dot(uv, vec2(cos(a), sin(a)));
    float line = step(0.5, fract(p * float(_Amount)));
    fragColor = vec4(c * (1.0 - line * _Strength), 1.0);
})"},
    {"Mirror", R"(
uniform int _Side;  // 0 left onto right, 1 right onto left, 2 top onto bottom, 3 bottom onto top
void main() {
    vec2 p = uv;
    if (_Side == 0 && p.x > 0.5) p.x = 1.0 - p.x;
    else if (_Side == 1 && p.x < 0.5) p.x = 1.0 - p.x;
    else if (_Side == 2 && p.y < 0.5) p.y = 1.0 - p.y;
    else if (_Side == 3 && p.y > 0.5) p.y = 1.0 - p.y;
    fragColor = texture(_MainTex, p);
})"},
    {"Pixcelate", R"(
uniform int _Horizontal;
uniform int _Vertical;
void main() {
    vec2 cells = vec2(max(_Horizontal, 1), max(_Vertical, 1));
    fragColor = texture(_MainTex, (floor(uv * cells) + 0.5) / cells);
})"},
    {"PolarPixelate", R"(
uniform float _Radius;
uniform float _Segments;
void main() {
    vec2 d = uv - 0.5;
    float r = length(d), a = atan(d.y, d.x);
    float rs = max(_Radius, 0.001), as = max(_Segments, 0.001) * 6.2831853;
    r = (floor(r / rs) + 0.5) * rs;
    a = (floor(a / as) + 0.5) * as;
    fragColor = texture(_MainTex, 0.5 + vec2(cos(a), sin(a)) * r);
})"},
    {"Posterize", R"(
uniform float _Level;
void main() {
    float levels = max(_Level, 2.0);
    vec3 c = texture(_MainTex, uv).rgb;
    // Each channel to one of `levels` evenly spaced values from black to full.
    fragColor = vec4(floor(c * levels * 0.9999) / (levels - 1.0), 1.0);
})"},
    {"RGBShift", R"(
uniform float _Amount;
uniform float _Speed;
void main() {
    float o = _Amount * 0.1 * sin(_Time.y * _Speed);
    fragColor = vec4(texture(_MainTex, uv + vec2(o, 0)).r, texture(_MainTex, uv).g,
                     texture(_MainTex, uv - vec2(o, 0)).b, 1.0);
})"},
    {"Ripple", R"(
uniform float _Strength;
uniform int _Amount;
uniform float _Speed;
void main() {
    vec2 d = uv - 0.5;
    float r = length(d);
    vec2 p = uv + normalize(d + 1e-5) * sin(r * float(_Amount) * 6.2831853 - _Time.y * _Speed) * _Strength;
    fragColor = texture(_MainTex, p);
})"},
    {"Scanlines", R"(
uniform int _Grayscale;
uniform int _Amount;
uniform float _Strength;
uniform float _Noise;
uniform float _Speed;
void main() {
    vec3 c = texture(_MainTex, uv).rgb;
    float n = fract(sin(dot(uv + fract(_Time.y * _Speed), vec2(12.9898, 78.233))) * 43758.5453);
    c += c * clamp(0.1 + n, 0.0, 1.0) * _Noise;
    vec2 sc = vec2(sin(uv.y * float(_Amount)), cos(uv.y * float(_Amount)));
    c += c * vec3(sc.x, sc.y, sc.x) * _Strength;
    if (_Grayscale != 0) c = vec3(dot(c, vec3(0.3, 0.59, 0.11)));
    fragColor = vec4(c, 1.0);
})"},
    {"Slices", R"(
uniform int _Slices;
uniform float _Offset;
uniform int _Vertical;
uniform int _Loop;
void main() {
    vec2 p = uv;
    float along = _Vertical != 0 ? p.x : p.y;
    float slice = floor(along * float(max(_Slices, 1)));
    float shift = (fract(sin(slice * 91.7) * 437.5) - 0.5) * _Offset;
    if (_Vertical != 0) p.y += shift; else p.x += shift;
    if (_Loop != 0) p = fract(p);
    fragColor = texture(_MainTex, p);
})"},
    {"TiltShift", R"(
uniform float _Amount;
uniform float _Position;
void main() {
    // Sharp in a band at _Position of the height, blurring away from it.
    float blur = clamp(abs(uv.y - _Position) * 2.0, 0.0, 1.0) * _Amount;
    vec3 c = vec3(0.0);
    for (int i = -3; i <= 3; ++i)
        for (int j = -3; j <= 3; ++j) c += texture(_MainTex, uv + vec2(i, j) * blur / 3.0).rgb;
    fragColor = vec4(c / 49.0, 1.0);
})"},
    {"TraceEdges", R"(
void main() {
    vec2 t = _MainTex_TexelSize.xy;
    float l = dot(texture(_MainTex, uv - vec2(t.x, 0)).rgb, vec3(0.333));
    float r = dot(texture(_MainTex, uv + vec2(t.x, 0)).rgb, vec3(0.333));
    float d = dot(texture(_MainTex, uv - vec2(0, t.y)).rgb, vec3(0.333));
    float u = dot(texture(_MainTex, uv + vec2(0, t.y)).rgb, vec3(0.333));
    float e = clamp(length(vec2(r - l, u - d)) * 4.0, 0.0, 1.0);
    fragColor = vec4(vec3(1.0 - e), 1.0);
})"},
    {"Vignette", R"(
uniform float _Amount;
void main() {
    vec3 c = texture(_MainTex, uv).rgb;
    float d = length(uv - 0.5) * 1.41421356;
    fragColor = vec4(c * (1.0 - smoothstep(0.4, 1.2, d) * _Amount), 1.0);
})"},
};

}  // namespace

// Nothing in the table registers itself when the program starts; this has to be called before a
// filter's shader is looked up by name. It walks the whole table, so adding a filter takes one new
// row and no change here. No row is checked: two rows with one name would both be handed to
// Shader::Register, so names have to be kept unique in the table.
void RegisterFilterShaders() {
    // The prefix is made a std::string first because two plain C strings cannot be joined with +.
    // The braces around the body form a list with one entry, that is a shader with a single pass,
    // numbered 0. For the first row this registers the BadTV body under the prefix followed by
    // "BadTV". The row is taken by reference, since it is only read.
    for (const FilterSource& f : kFilters) Shader::Register(std::string("Kelvaro/Filters/") + f.name, {f.body});
}

}  // namespace engine

// The renderer's camera-effect shaders, by the names the effects look them up by. Each string is
// one pass's fragment body (see Shader in Material.h for what comes before it).
#include "engine/render/BuiltInShaders.h"
#include "engine/render/Material.h"

#include <string>

namespace engine {

namespace {

const char* kCopy = R"(
void main() { fragColor = texture(_MainTex, uv); }
)";

// Bloom: 0 keeps what is brighter than the threshold with a soft knee, 1 blurs along _Offset,
// 2 adds the blurred glow to the source.
const char* kBloomPrefilter = R"(
uniform vec4 _Curve;  // threshold, threshold - knee, 2 knee, 0.25 / knee
uniform float _Threshold;
void main() {
    vec3 c = texture(_MainTex, uv).rgb;
    float br = max(c.r, max(c.g, c.b));
    float rq = clamp(br - _Curve.y, 0.0, _Curve.z);
    rq = _Curve.w * rq * rq;
    c *= max(rq, br - _Curve.x) / max(br, 1e-5);
    fragColor = vec4(c, 1.0);
}
)";

const char* kBloomBlur = R"(
uniform vec4 _Offset;
void main() {
    vec2 o = _Offset.xy;
    vec3 c = texture(_MainTex, uv).rgb * 0.29411764;
    c += texture(_MainTex, uv + o * 1.3333333).rgb * 0.35294117;
    c += texture(_MainTex, uv - o * 1.3333333).rgb * 0.35294117;
    fragColor = vec4(c, 1.0);
}
)";

const char* kBloomCombine = R"(
uniform sampler2D _BloomTex;
uniform float _Intensity;
void main() {
    vec4 c = texture(_MainTex, uv);
    fragColor = vec4(c.rgb + texture(_BloomTex, uv).rgb * _Intensity, c.a);
}
)";

const char* kChromaticAberration = R"(
uniform float _Intensity;
uniform float _EdgeStrength;
uniform float _SampleScale;
void main() {
    vec2 d = uv - 0.5;
    // Strongest at the edges, none at the centre, as a lens does.
    float edge = pow(clamp(length(d) * 1.41421356, 0.0, 1.0), max(_EdgeStrength, 0.01));
    vec2 shift = d * _Intensity * _SampleScale * 0.02 * edge;
    fragColor = vec4(texture(_MainTex, uv + shift).r, texture(_MainTex, uv).g, texture(_MainTex, uv - shift).b,
                     texture(_MainTex, uv).a);
}
)";

// Occlusion from the camera's depth and normals (view-space normal in rgb as 0..1, depth over the
// far plane in a): 0 draws it, 1 blurs it along _BlurDir, 2 darkens the source by it.
const char* kSsaoOcclusion = R"(
uniform sampler2D _CameraDepthNormalsTexture;
uniform float _Intensity;
uniform float _Radius;
uniform float _Bias;
uniform int _SampleCount;
void main() {
    vec4 dn = texture(_CameraDepthNormalsTexture, uv);
    float d = dn.a;
    if (d <= 0.0 || d >= 0.999) { fragColor = vec4(1.0); return; }
    vec3 n = normalize(dn.rgb * 2.0 - 1.0);
    // The radius is in metres-ish: nearer surfaces spread over more of the screen.
    float r = clamp(_Radius * 0.02 / max(d, 0.002), 0.0005, 0.08);
    int count = clamp(_SampleCount, 1, 32);
    float occlusion = 0.0;
    float angle = fract(sin(dot(uv, vec2(12.9898, 78.233))) * 43758.5453) * 6.2831853;
    for (int i = 0; i < count; ++i) {
        float a = angle + 6.2831853 * (float(i) + 0.5) / float(count);
        float s = (float(i) + 1.0) / float(count);
        vec2 o = vec2(cos(a), sin(a)) * r * s;
        // Samples towards where the surface faces count less, so flat ground does not darken.
        float facing = 1.0 - max(dot(normalize(vec3(o, 0.0001)), n), 0.0) * 0.5;
        float od = texture(_CameraDepthNormalsTexture, uv + o).a;
        float diff = d - od;
        float inRange = 1.0 - smoothstep(0.0, 0.02, diff);
        occlusion += step(_Bias, diff) * inRange * facing;
    }
    float ao = clamp(1.0 - _Intensity * occlusion / float(count), 0.0, 1.0);
    fragColor = vec4(ao, ao, ao, 1.0);
}
)";

const char* kSsaoBlur = R"(
uniform vec4 _BlurDir;
uniform float _BlurSize;
void main() {
    vec2 o = _BlurDir.xy * _MainTex_TexelSize.xy * _BlurSize;
    float a = texture(_MainTex, uv).r * 0.4;
    a += texture(_MainTex, uv + o).r * 0.2 + texture(_MainTex, uv - o).r * 0.2;
    a += texture(_MainTex, uv + o * 2.0).r * 0.1 + texture(_MainTex, uv - o * 2.0).r * 0.1;
    fragColor = vec4(a, a, a, 1.0);
}
)";

const char* kSsaoCombine = R"(
uniform sampler2D _AOTex;
uniform float _AOOnly;
void main() {
    float ao = texture(_AOTex, uv).r;
    vec4 c = texture(_MainTex, uv);
    fragColor = _AOOnly > 0.5 ? vec4(vec3(ao), 1.0) : vec4(c.rgb * ao, c.a);
}
)";

// A vignette shaped by a texture, with its edge bent by a scrolling normal map and glinting
// where that normal catches a fixed light.
const char* kTextureVignette = R"(
uniform sampler2D _VignetteTex;
uniform sampler2D _NormalMap;
uniform sampler2D _EffectMask;
uniform float _Intensity;
uniform float _TextureInfluence;
uniform vec4 _TintColor;
uniform float _DistortionIntensity;
uniform float _DistortionStrength;
uniform vec4 _NormalTiling;
uniform vec4 _NormalSpeed;
uniform float _SpecularIntensity;
uniform float _SpecularPower;
uniform vec4 _SpecularColor;
void main() {
    float radial = smoothstep(0.35, 1.0, length(uv - 0.5) * 1.41421356);
    float shaped = texture(_VignetteTex, uv).r;
    float mask = mix(radial, radial * shaped, _TextureInfluence) * texture(_EffectMask, uv).r;
    vec3 n = texture(_NormalMap, uv * _NormalTiling.xy + _NormalSpeed.xy * _Time.y).xyz * 2.0 - 1.0;
    vec2 bend = n.xy * _DistortionStrength * _DistortionIntensity * mask;
    vec3 c = texture(_MainTex, uv + bend).rgb;
    c = mix(c, _TintColor.rgb, mask * _Intensity * _TintColor.a);
    float glint = pow(max(dot(normalize(n), normalize(vec3(0.4, 0.5, 1.0))), 0.0), max(_SpecularPower, 1.0));
    // A flat normal (no map) glints evenly; only what the map tilts towards the light stands out.
    glint = max(glint - pow(0.8, max(_SpecularPower, 1.0)), 0.0);
    c += _SpecularColor.rgb * glint * _SpecularIntensity * mask;
    fragColor = vec4(c, 1.0);
}
)";

// The colour adjustment and the vignette as functions, so that the single passes and the merged
// one run the same lines.
const char* kAdjustColorFunction = R"(
uniform float _Brightness;
uniform float _Contrast;
uniform float _Saturation;
vec3 AdjustColor(vec3 c) {
    vec3 x = c + _Brightness;
    x = (x - 0.5) * _Contrast + 0.5;
    float grey = dot(x, vec3(0.299, 0.587, 0.114));
    return mix(vec3(grey), x, _Saturation);
}
)";

const char* kVignetteFunction = R"(
uniform float _Intensity;
uniform float _Smoothness;
uniform vec4 _VignetteColor;
vec3 Vignette(vec3 c) {
    // 0 at the centre, 1 in the corners; the darkening starts _Smoothness short of the corner.
    float d = length(uv - 0.5) * 1.41421356;
    float v = smoothstep(1.0 - clamp(_Smoothness, 0.01, 1.0), 1.0, d) * _Intensity;
    return mix(c, _VignetteColor.rgb, clamp(v, 0.0, 1.0));
}
)";

const char* kColorAdjustMain = R"(
void main() {
    vec4 c = texture(_MainTex, uv);
    fragColor = vec4(AdjustColor(c.rgb), c.a);
}
)";

const char* kVignetteMain = R"(
void main() {
    vec4 c = texture(_MainTex, uv);
    fragColor = vec4(Vignette(c.rgb), c.a);
}
)";

// Both in one pass, as the scene's camera has them: one read and one write of the image instead of
// two of each and a temporary between them. The adjusted colour is clamped as the first pass's
// target would store it before the vignette reads it back.
const char* kColorAdjustVignetteMain = R"(
void main() {
    vec4 c = texture(_MainTex, uv);
    fragColor = vec4(Vignette(clamp(AdjustColor(c.rgb), 0.0, 1.0)), c.a);
}
)";

}  // namespace

void RegisterEffectShaders() {
    Shader::Register("Hidden/BlitCopy", {kCopy});
    Shader::Register("Hidden/MobileBloom", {kBloomPrefilter, kBloomBlur, kBloomCombine});
    Shader::Register("Hidden/ChromaticAberrationMobile", {kChromaticAberration});
    Shader::Register("Hidden/Custom/MobileSSAO", {kSsaoOcclusion, kSsaoBlur, kSsaoCombine});
    Shader::Register("Hidden/MobileTextureVignetteFast", {kTextureVignette});
    Shader::Register("Hidden/SimpleColorAdjust", {std::string(kAdjustColorFunction) + kColorAdjustMain});
    Shader::Register("Hidden/SimpleVignette", {std::string(kVignetteFunction) + kVignetteMain});
    Shader::Register("Hidden/SimpleColorAdjustVignette",
                     {std::string(kAdjustColorFunction) + kVignetteFunction + kColorAdjustVignetteMain});
}

}  // namespace engine

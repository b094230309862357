#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/Quaternion.h"

namespace engine {

int AnimationBinding::Components() const {
    switch (property) {
        case AnimatedProperty::LocalPosition:
        case AnimatedProperty::LocalScale: return 3;
        case AnimatedProperty::LocalRotation:
        case AnimatedProperty::MaterialColor: return 4;
        case AnimatedProperty::BlendShape:
        case AnimatedProperty::LightIntensity: return 1;
    }
    return 1;
}

std::string AnimationBinding::Describe() const {
    std::string p = (path.empty() ? std::string("(self)") : path) + ".";
    switch (property) {
        case AnimatedProperty::LocalPosition: return p + "localPosition";
        case AnimatedProperty::LocalRotation: return p + "localRotation";
        case AnimatedProperty::LocalScale: return p + "localScale";
        case AnimatedProperty::BlendShape: return p + "blendShape." + std::to_string(index);
        case AnimatedProperty::MaterialColor: return p + "material." + name;
        case AnimatedProperty::LightIntensity: return p + "light.intensity";
    }
    return p;
}

bool AnimationClip::ParseProperty(std::string_view text, AnimationBinding& out) {
    if (text == "localPosition") {
        out.property = AnimatedProperty::LocalPosition;
    } else if (text == "localRotation" || text == "localEulerAngles") {
        out.property = AnimatedProperty::LocalRotation;
    } else if (text == "localScale") {
        out.property = AnimatedProperty::LocalScale;
    } else if (text == "light.intensity") {
        out.property = AnimatedProperty::LightIntensity;
    } else if (text.starts_with("material.") && text.size() > 9) {
        out.property = AnimatedProperty::MaterialColor;
        out.name = std::string(text.substr(9));
    } else if (text.starts_with("blendShape.") && text.size() > 11) {
        int index = 0;
        for (char c : text.substr(11)) {
            if (c < '0' || c > '9' || index > 10000) return false;
            index = index * 10 + (c - '0');
        }
        out.property = AnimatedProperty::BlendShape;
        out.index = index;
    } else {
        return false;
    }
    return true;
}

namespace {

AnimationValue Interpolate(const AnimationBinding& b, const AnimationValue& x, const AnimationValue& y, float t) {
    AnimationValue out;
    if (b.property == AnimatedProperty::LocalRotation) {
        Quaternion q = Quaternion::Slerp({x.v[0], x.v[1], x.v[2], x.v[3]}, {y.v[0], y.v[1], y.v[2], y.v[3]}, t);
        out.v[0] = q.x;
        out.v[1] = q.y;
        out.v[2] = q.z;
        out.v[3] = q.w;
        return out;
    }
    for (int i = 0; i < 4; ++i) out.v[i] = Mathf::LerpUnclamped(x.v[i], y.v[i], t);
    return out;
}
}  // namespace

AnimationValue AnimationCurve::Sample(float time) const {
    if (times.empty()) return {};
    if (time <= times.front()) return values.front();
    if (time >= times.back()) return values.back();
    const size_t hi = static_cast<size_t>(std::upper_bound(times.begin(), times.end(), time) - times.begin());
    const size_t lo = hi - 1;
    const float span = times[hi] - times[lo];
    const float t = span > 0 ? (time - times[lo]) / span : 1.0f;
    return Interpolate(binding, values[lo], values[hi], t);
}

std::shared_ptr<AnimationClip> AnimationClip::FromJson(std::string name, const Json& json) {
    if (!json.IsObject()) throw std::runtime_error("a clip must be a JSON object");
    auto clip = std::make_shared<AnimationClip>();
    clip->name = std::move(name);
    float last = 0;
    if (const Json* loop = json.Find("loop")) clip->loop = loop->AsBool();
    if (const Json* curves = json.Find("curves")) {
        for (const Json& c : curves->Elements()) {
            AnimationCurve curve;
            if (const Json* path = c.Find("path")) curve.binding.path = path->AsString();
            const std::string& property = c.At("property").AsString();
            if (!ParseProperty(property, curve.binding))
                throw std::runtime_error("unknown property '" + property + "'");
            const int n = curve.binding.property == AnimatedProperty::LocalRotation ? 3 : curve.binding.Components();
            for (const Json& key : c.At("keys").Elements()) {
                if (!key.IsArray() || key.size() != static_cast<size_t>(n) + 1)
                    throw std::runtime_error(curve.binding.Describe() + ": a key needs a time and " + std::to_string(n) +
                                             " values");
                const float t = key[0].AsFloat();
                if (!std::isfinite(t) || (!curve.times.empty() && t < curve.times.back()))
                    throw std::runtime_error(curve.binding.Describe() + ": key times must rise");
                AnimationValue v;
                for (int i = 0; i < n; ++i) v.v[i] = key[static_cast<size_t>(i) + 1].AsFloat();
                if (curve.binding.property == AnimatedProperty::LocalRotation) {
                    Quaternion q = Quaternion::Euler(v.v[0], v.v[1], v.v[2]);
                    // Keep neighbouring keys in one hemisphere so blends take the short way.
                    if (!curve.values.empty()) {
                        const auto& p = curve.values.back().v;
                        if (Quaternion::Dot({p[0], p[1], p[2], p[3]}, q) < 0) q = {-q.x, -q.y, -q.z, -q.w};
                    }
                    v.v[0] = q.x;
                    v.v[1] = q.y;
                    v.v[2] = q.z;
                    v.v[3] = q.w;
                }
                curve.times.push_back(t);
                curve.values.push_back(v);
            }
            if (curve.times.empty()) throw std::runtime_error(curve.binding.Describe() + ": no keys");
            last = std::max(last, curve.times.back());
            clip->curves.push_back(std::move(curve));
        }
    }
    if (const Json* events = json.Find("events")) {
        for (const Json& e : events->Elements()) {
            AnimationClipEvent ev;
            ev.time = e.At("time").AsFloat();
            ev.functionName = e.At("function").AsString();
            if (ev.functionName.empty()) throw std::runtime_error("an event without a function name");
            if (const Json* s = e.Find("string")) ev.stringParameter = s->AsString();
            if (const Json* f = e.Find("float")) ev.floatParameter = f->AsFloat();
            if (const Json* i = e.Find("int")) ev.intParameter = static_cast<int>(i->AsInt());
            last = std::max(last, ev.time);
            clip->events.push_back(std::move(ev));
        }
        std::stable_sort(clip->events.begin(), clip->events.end(),
                         [](const AnimationClipEvent& a, const AnimationClipEvent& b) { return a.time < b.time; });
    }
    clip->length = last;
    if (const Json* length = json.Find("length")) clip->length = length->AsFloat();
    if (!std::isfinite(clip->length) || clip->length < 0) throw std::runtime_error("the length must be 0 or more");
    for (const auto& e : clip->events)
        if (e.time < 0 || e.time > clip->length)
            throw std::runtime_error("event " + e.functionName + " lies outside the clip");
    return clip;
}

}  // namespace engine

#pragma once
#include <vector>

namespace engine {

// One key of a curve: the value at a time and the slopes on either side of it.
struct CurveKey {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;

    template <class A>
    void Serialize(A& a) {
        a("time", time);
        a("value", value);
        a("inTangent", inTangent);
        a("outTangent", outTangent);
    }
};

// A keyed curve with cubic Hermite segments between keys, as designers author tuning shapes (head
// bob, need and temperature responses). Before the first key and after the last the curve holds the
// end value; a curve without keys is 0 everywhere, so an unset curve is easy to spot in play.
// Keys are kept sorted by time whatever order they were authored in.
class Curve {
public:
    Curve() = default;
    explicit Curve(std::vector<CurveKey> keys);

    float Evaluate(float time) const;
    const std::vector<CurveKey>& keys() const { return keys_; }
    void SetKeys(std::vector<CurveKey> keys);
    bool empty() const { return keys_.empty(); }

    // Read from settings as {"keys": [{"time", "value", "inTangent", "outTangent"}, ...]}.
    template <class A>
    void Serialize(A& a) {
        a("keys", keys_);
        Sort();
    }

private:
    void Sort();
    std::vector<CurveKey> keys_;
};

}  // namespace engine

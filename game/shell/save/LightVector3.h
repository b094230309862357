#pragma once
#include <cstddef>
#include <functional>

#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

// The compact position or rotation of the feature records: two decimals are plenty for where a
// bonfire stands, and they keep the save file short and stable between saves.
class LightVector3 {
public:
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    // Zeros, unrounded: what the save store starts from before it reads a value.
    LightVector3() = default;
    // Each component rounded to two decimals, halves to the even neighbour.
    LightVector3(float x, float y, float z);
    explicit LightVector3(const engine::Vector3& v);

    static LightVector3 zero() { return LightVector3(); }

    engine::Vector3 ToVector3() const { return {x, y, z}; }
    engine::Vector3 Vector3() const { return ToVector3(); }

    // Sums are not rounded again.
    LightVector3 operator+(const LightVector3& other) const;
    LightVector3 operator+(float value) const;

    bool Equals(const LightVector3& other) const { return x == other.x && y == other.y && z == other.z; }
    bool operator==(const LightVector3& other) const { return Equals(other); }
    std::size_t GetHashCode() const;

    // What a record writes back for a pose read from its object: the record's own numbers while
    // the object still stands where they put it (to the two decimals' rounding), else the place
    // now, so that loading and saving an object nothing moved gives the file's numbers back.
    static LightVector3 KeptPlace(const LightVector3& saved, const engine::Vector3& now);
    // The same for Euler angles in degrees: the record's own while they turn the object as it is
    // turned now (-20 and 340 are one turn), else the angles of the turn now.
    static LightVector3 KeptTurn(const LightVector3& saved, const engine::Quaternion& now);

    // The rounding the constructor applies, on the double value of the float.
    static float Round2(float value);

    template <class A>
    void Serialize(A& a) {
        a("x", x);
        a("y", y);
        a("z", z);
    }

private:
    static LightVector3 Raw(float x, float y, float z);
};

template <>
struct std::hash<LightVector3> {
    std::size_t operator()(const LightVector3& v) const noexcept { return v.GetHashCode(); }
};

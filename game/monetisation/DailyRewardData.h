#pragma once

// The daily reward's progress (shared by all slots).
class DailyRewardData {
public:
    template <class A>
    void Serialize(A&) {}
};

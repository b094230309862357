/*
 * Numbers each constructed Object from one atomic counter, starting at 1.
 */
#include "engine/core/Object.h"

#include <atomic>

namespace engine {
namespace {
std::atomic<int> g_nextInstanceId{1};
}

Object::Object() : instanceId_(g_nextInstanceId.fetch_add(1)) {}
Object::~Object() = default;

}  // namespace engine

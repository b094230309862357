#pragma once
#include <functional>
#include <string_view>

// Runs the deferred work of a restore step that holds the load open. Whatever the work throws
// ends the load as failed under the step's name: escaping the routine would leave the load open
// and every later save refused without a word. The caller still completes the step.
void RunLoadRestoreStep(std::string_view source, const std::function<void()>& work);

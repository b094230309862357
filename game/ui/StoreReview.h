#pragma once

// The store's in-app review in its two steps, shared by the rate panel and the about window: a
// ticket is requested, and only a granted ticket launches the flow. The store decides whether the
// flow really shows; nothing waits for it.
namespace store_review {

// Each call is a review of its own. A refused request (the desktop has no store to rate in) ends
// without a message; it is logged once per run.
void Start();

}  // namespace store_review

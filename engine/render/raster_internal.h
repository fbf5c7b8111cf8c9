#pragma once
// The rasteriser's own helpers, shared by its files (and its tests).

namespace engine::raster {

// Runs `job(context)` on `threads` threads at once, the caller's among them, and returns when
// every one has returned. Frames are drawn one at a time: a second caller waits for the first.
void runOnThreads(int threads, void (*job)(void*), void* context);

}  // namespace engine::raster

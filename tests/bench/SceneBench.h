#pragma once

class Tumblox;

// The benchmarks that need the real game in its real window: the rebuild after a change and
// whole frames under the software rasteriser. Draws one frame first, untimed. The game
// outlives the benchmark run.
void registerSceneBenchmarks(Tumblox& game);

// Session walks for as long as asked: seed after seed through the real main menu, each checked
// after every action against the model of "morli.cfg"; a failure is shortened and printed.
//
//   sessions [SECONDS [FIRST_SEED [show]]]   (default 60 seconds from seed 1; show prints every walk)
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "harness/session_walk.h"

int main(int argc, char** argv) {
  const double seconds = argc > 1 ? std::atof(argv[1]) : 60;
  const unsigned long long first = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1;
  const bool show = argc > 3;
  prepare_walks("morli.dat");
  const walk_options options;
  const auto begin = std::chrono::steady_clock::now();
  auto elapsed = [&begin] {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
  };
  long long walks = 0, steps = 0, frames = 0, restarts = 0, games = 0, failures = 0;
  for (unsigned long long seed = first; elapsed() < seconds; seed++) {
    const walk_result r = record_walk(seed, options);
    walks++, steps += r.steps, frames += r.frames, restarts += r.restarts, games += r.games;
    if (show) std::printf("seed %llu:\n%s", seed, describe(r.actions).c_str());
    if (r.ok) continue;
    failures++;
    const std::vector<walk_action> shortest = shrink_walk(r.actions, r.fault, options);
    const walk_result again = replay_walk(shortest, options);
    std::printf("seed %llu: %s\n  after %zu actions; shortened to %zu, which fails with: %s\n%s",
                seed, r.fault.c_str(), r.actions.size(), shortest.size(), again.fault.c_str(),
                describe(shortest).c_str());
    std::fflush(stdout);
  }
  std::printf("%lld walks, %lld steps, %lld restarts, %lld games, %lld frames in %.0f s; %lld "
              "failed\n", walks, steps, restarts, games, frames, elapsed(), failures);
  return failures ? 1 : 0;
}

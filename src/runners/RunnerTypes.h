#pragma once

namespace fr {

/// Registers the runner base (Runner) with the fields and moves the runner, rival and giant
/// controllers share, the three controllers on it, and the course components.
void RegisterRunnerTypes();

}  // namespace fr

#pragma once

namespace fr {

/// Registers the runner, rival and giant controllers and the course components.
void RegisterRunnerTypes();

}  // namespace fr

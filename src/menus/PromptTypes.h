#pragma once

namespace fr {

/// Registers the interface animation components and the rate, review, share, like and exit
/// prompts with the type registry. Safe to call more than once.
void RegisterPromptTypes();

}  // namespace fr

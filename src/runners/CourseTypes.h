#pragma once

namespace fr {

/// Registers the course components: obstacles and boosters, side limits and falls, bombs and
/// boxes, rolling balls, glass, coins, stars and coin groups, moving scenery, and the crowd
/// triggers (blast, giant blast and kill volumes, killing bodies).
void RegisterCourseTypes();

}  // namespace fr

/*
 * Works straight on PlayerPrefs, holding no value of its own.
 */
#include "progress/IntPref.h"

#include "platform/core/Math.h"
#include "platform/prefs/PlayerPrefs.h"

namespace fr {

int IntPref::Get() const { return PlayerPrefs::GetInt(key_, default_); }
void IntPref::Set(int value) const { PlayerPrefs::SetInt(key_, value); }
// The clamped sum is stored through operator=(int): adding 5 at INT_MAX stores INT_MAX.
const IntPref& IntPref::operator+=(int delta) const { return *this = SaturatingAdd(Get(), delta); }
const IntPref& IntPref::operator-=(int delta) const { return *this = SaturatingSub(Get(), delta); }

}  // namespace fr

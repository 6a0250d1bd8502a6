#include "progress/IntPref.h"

#include "platform/prefs/PlayerPrefs.h"

namespace fr {

int IntPref::Get() const { return PlayerPrefs::GetInt(key_, default_); }
void IntPref::Set(int value) const { PlayerPrefs::SetInt(key_, value); }

}  // namespace fr

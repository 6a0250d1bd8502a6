/*
 * Keeps callbacks in subscription order and lets that list change while they are being called.
 */
#include "menus/RateSuccessEvent.h"

#include <algorithm>

namespace fr {

RateSuccessEvent::Token RateSuccessEvent::Subscribe(RateSuccessCheck callback) {
  const Token t = next_++;
  entries_.push_back({t, std::move(callback)});
  return t;
}

void RateSuccessEvent::Unsubscribe(Token token) {
  std::erase_if(entries_, [token](const Entry& e) { return e.token == token; });
}

void RateSuccessEvent::Invoke() {
  // Works from a copy of the tokens: if callback 1 removes 2, then 2 is skipped and 3 still runs,
  // while a newly added 4 waits for the next Invoke.
  std::vector<Token> tokens;
  for (const Entry& e : entries_) tokens.push_back(e.token);
  for (Token t : tokens) {
    auto it = std::find_if(entries_.begin(), entries_.end(), [t](const Entry& e) { return e.token == t; });
    if (it == entries_.end()) continue;
    RateSuccessCheck cb = it->callback;  // the callback may change the list
    if (cb) cb();
  }
}

}  // namespace fr

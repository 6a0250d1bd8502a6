/*
 * Sends the reset on enabling and both switches through SetCoins, which skips list entries that
 * are null.
 */
#include "runners/CoinsPackController.h"

namespace fr {

void CoinsPackController::OnEnable() { DisableCoins(); }

void CoinsPackController::EnableCoins() { SetCoins(true); }

void CoinsPackController::DisableCoins() { SetCoins(false); }

void CoinsPackController::SetCoins(bool on) {
  for (const Ref<GameObject>& coin : coinsList)
    if (GameObject* c = coin.Get()) c->SetActive(on);
}

}  // namespace fr

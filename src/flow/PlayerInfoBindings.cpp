// The parts of the game flow that read and change the running game. The player info system is
// not part of the build yet: until it is, the managers hear no game and change nothing.
#include "flow/GameEventManager.h"
#include "flow/GameManager.h"
#include "flow/GameOverManager.h"

namespace game
{

void GameEventManager::OnEnable() {}
void GameEventManager::Start() {}
void GameEventManager::Subscribe() {}
void GameEventManager::OnDisable() {}
std::optional<GameEventContext> GameEventManager::CurrentContext()
{
    return std::nullopt;
}

void GameOverManager::OnEnable() {}
void GameOverManager::Start() {}
void GameOverManager::Subscribe() {}
void GameOverManager::OnDisable() {}
void GameOverManager::CheckGameOver() {}
void GameOverManager::GameOver(GameOverReason reason)
{
    ShowGameOver(MakeGameOverInfo(reason, GameDifficulty::EASY, {}, nullptr, nullptr));
}

void GameManager::ClearPlayer() {}
void GameManager::AddAdm(float) {}
void GameManager::AddMoney(float) {}
void GameManager::GameOver(GameOverReason) {}

} // namespace game

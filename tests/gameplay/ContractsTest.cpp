// The contracts the view, the services and the in-game UI implement: small fakes of each compile
// against them.
#include "gameplay/Command.h"
#include "gameplay/IGameManager.h"
#include "gameplay/Services/IBannerRequest.h"
#include "gameplay/Services/IInfoMatchLog.h"
#include "gameplay/Services/ITutorialSteps.h"
#include "gameplay/UI/IAnswerList.h"
#include "gameplay/UI/IGamePanel.h"
#include "gameplay/UI/UIGameData.h"
#include "gameplay/View/IAudioController.h"
#include "gameplay/View/ICharacterController.h"
#include "gameplay/View/IFlutterController.h"

#include <gtest/gtest.h>

// Builders of the background scenes' components for the template instantiator.
#pragma once

#include "gameplay/Effect/Background/BgServices.h"

namespace Assets
{
class PrefabInstantiator;
}

namespace Game::Effect::Background
{

// Registers a builder for every background component type, each reading its settings from the
// template's properties (names as the fields, references to other objects as paths of child names
// below the component's object, lists of paths separated by ','):
//   BaseBg, BackGround1, BackGround2, BackGround5, BackGround8, BackGround9, BackGround28 (the scene
//   root: `background`, `particles`, `fadeDuration` and each scene's own fields),
//   ComRepeatMove, ComRepeatMove2, ComRepeatMoveCurve, ComRepeatMoveRanY, ComRepeatMove_Link,
//   ComRepeatBack, LightFade, Rotate, life, ShaderTime and Rigidbody2D (on `services.physics`; none:
//   the drop keeps no body and never falls).
// A property that cannot be read is logged and left at its default.
void RegisterBackgroundComponents(Assets::PrefabInstantiator& instantiator, const BgServices& services);

} // namespace Game::Effect::Background

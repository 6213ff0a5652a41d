/*
 * Runs an interval action on a bent clock. The ease takes the inner action's duration, and each
 * update passes the time through the ease() of the concrete class before the inner action sees it.
 * Start and stop are forwarded, so the inner action has a target exactly while the ease runs it.
 * The concrete classes differ in their curve, the settings they carry into a clone, and the curve
 * they choose for the way back.
 */
#include "engine/actions/ActionEase.h"

#include "engine/actions/Tween.h"
#include "engine/base/Log.h"

namespace engine {

bool ActionEase::init(ActionInterval* action)
{
    // A null action fails before _inner is set, so the destructor has to cope with an ease that
    // wraps nothing.
    if (!action) {
        log::error("actions", "an ease needs an action to run; it got null");
        return false;
    }
    // The inner action is often autoreleased, as clone() and reverse() results are, and would be
    // gone by a later frame without this reference. The destructor gives it back.
    action->retain();
    _inner = action;
    return ActionInterval::init(action->getDuration());
}

ActionEase::~ActionEase()
{
    if (_inner)
        _inner->release();
}

void ActionEase::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    // The inner action records its starting state here, so it must be started before the first
    // update reaches it.
    _inner->startWithTarget(target);
}

void ActionEase::stop()
{
    // The inner action is stopped while the ease still has its target; the base call then clears
    // it.
    _inner->stop();
    ActionInterval::stop();
}

void ActionEase::update(float t)
{
    // The inner action is driven by update() alone; its own step() is not called from here. It has
    // no clock of its own, and the curve may even send it backwards.
    _inner->update(ease(t));
}

bool EaseRateAction::init(ActionInterval* action, float rate)
{
    // Written as a negation so that NaN, which fails every comparison, is replaced as well as zero
    // and negative rates.
    if (!(rate > 0.0f)) {
        log::warn("actions", "an ease rate of %g is not positive; the rate 1 is used", static_cast<double>(rate));
        rate = 1.0f;
    }
    _rate = rate;
    return ActionEase::init(action);
}

bool EaseElastic::init(ActionInterval* action, float period)
{
    // Zero, negative and NaN periods all end here and become 0.3.
    if (!(period > 0.0f)) {
        log::warn("actions", "an elastic period of %g is not positive; %g is used", static_cast<double>(period),
                  static_cast<double>(DEFAULT_PERIOD));
        period = DEFAULT_PERIOD;
    }
    _period = period;
    return ActionEase::init(action);
}

EaseIn* EaseIn::create(ActionInterval* action, float rate)
{
    return createAutoreleased<EaseIn>(action, rate);
}

EaseIn* EaseIn::clone() const
{
    // The inner action is cloned too, because one object shared by two eases would have its target
    // and starting state overwritten by the second start.
    return EaseIn::create(_inner->clone(), _rate);
}

ActionEase* EaseIn::reverse() const
{
    ActionInterval* back = _inner->reverse();
    // Reversing inverts the exponent: rate 2 gives t^2 forwards and t^0.5 on the way back. Halfway
    // through the time the first is at 0.25, and the second is at about 0.71 of the return. An
    // inner action without a reverse makes the ease irreversible too; passing its null to create()
    // would only log a second, misleading error.
    return back ? EaseIn::create(back, 1.0f / _rate) : nullptr;
}

float EaseIn::ease(float t) const
{
    return tween::easeIn(t, _rate);
}

EaseOut* EaseOut::create(ActionInterval* action, float rate)
{
    return createAutoreleased<EaseOut>(action, rate);
}

EaseOut* EaseOut::clone() const
{
    return EaseOut::create(_inner->clone(), _rate);
}

ActionEase* EaseOut::reverse() const
{
    ActionInterval* back = _inner->reverse();
    // The curve is t^(1/rate), so rate 2 runs as t^0.5 forwards and, with rate 0.5, as t^2 on the
    // way back.
    return back ? EaseOut::create(back, 1.0f / _rate) : nullptr;
}

float EaseOut::ease(float t) const
{
    return tween::easeOut(t, _rate);
}

EaseInOut* EaseInOut::create(ActionInterval* action, float rate)
{
    return createAutoreleased<EaseInOut>(action, rate);
}

EaseInOut* EaseInOut::clone() const
{
    return EaseInOut::create(_inner->clone(), _rate);
}

ActionEase* EaseInOut::reverse() const
{
    ActionInterval* back = _inner->reverse();
    // Both halves use the same rate, so the curve looks alike from either end and the rate is
    // kept, not inverted.
    return back ? EaseInOut::create(back, _rate) : nullptr;
}

float EaseInOut::ease(float t) const
{
    return tween::easeInOut(t, _rate);
}

EaseSineIn* EaseSineIn::create(ActionInterval* action)
{
    return createAutoreleased<EaseSineIn>(action);
}

EaseSineIn* EaseSineIn::clone() const
{
    return EaseSineIn::create(_inner->clone());
}

ActionEase* EaseSineIn::reverse() const
{
    ActionInterval* back = _inner->reverse();
    // A slow start becomes a slow end when played backwards, so the partner curve is used. A third
    // of the way in, this curve gives 1 - cos(30°), about 0.134. Two thirds into the return, the
    // partner gives sin(60°), about 0.866, which leaves the same 0.134. The partner is a sibling
    // class, hence the ActionEase return type.
    return back ? EaseSineOut::create(back) : nullptr;
}

float EaseSineIn::ease(float t) const
{
    return tween::sineEaseIn(t);
}

EaseSineOut* EaseSineOut::create(ActionInterval* action)
{
    return createAutoreleased<EaseSineOut>(action);
}

EaseSineOut* EaseSineOut::clone() const
{
    return EaseSineOut::create(_inner->clone());
}

ActionEase* EaseSineOut::reverse() const
{
    ActionInterval* back = _inner->reverse();
    return back ? EaseSineIn::create(back) : nullptr;
}

float EaseSineOut::ease(float t) const
{
    return tween::sineEaseOut(t);
}

EaseSineInOut* EaseSineInOut::create(ActionInterval* action)
{
    return createAutoreleased<EaseSineInOut>(action);
}

EaseSineInOut* EaseSineInOut::clone() const
{
    return EaseSineInOut::create(_inner->clone());
}

ActionEase* EaseSineInOut::reverse() const
{
    ActionInterval* back = _inner->reverse();
    // Easing both ends alike makes this curve its own mirror, so the reverse is of the same class.
    return back ? EaseSineInOut::create(back) : nullptr;
}

float EaseSineInOut::ease(float t) const
{
    return tween::sineEaseInOut(t);
}

EaseExponentialIn* EaseExponentialIn::create(ActionInterval* action)
{
    return createAutoreleased<EaseExponentialIn>(action);
}

EaseExponentialIn* EaseExponentialIn::clone() const
{
    return EaseExponentialIn::create(_inner->clone());
}

ActionEase* EaseExponentialIn::reverse() const
{
    ActionInterval* back = _inner->reverse();
    // The exponential pair swaps as the sine pair does, keeping the near standstill at the
    // original starting state.
    return back ? EaseExponentialOut::create(back) : nullptr;
}

float EaseExponentialIn::ease(float t) const
{
    return tween::exponentialEaseIn(t);
}

EaseExponentialOut* EaseExponentialOut::create(ActionInterval* action)
{
    return createAutoreleased<EaseExponentialOut>(action);
}

EaseExponentialOut* EaseExponentialOut::clone() const
{
    return EaseExponentialOut::create(_inner->clone());
}

ActionEase* EaseExponentialOut::reverse() const
{
    ActionInterval* back = _inner->reverse();
    return back ? EaseExponentialIn::create(back) : nullptr;
}

float EaseExponentialOut::ease(float t) const
{
    return tween::exponentialEaseOut(t);
}

EaseExponentialInOut* EaseExponentialInOut::create(ActionInterval* action)
{
    return createAutoreleased<EaseExponentialInOut>(action);
}

EaseExponentialInOut* EaseExponentialInOut::clone() const
{
    return EaseExponentialInOut::create(_inner->clone());
}

ActionEase* EaseExponentialInOut::reverse() const
{
    ActionInterval* back = _inner->reverse();
    return back ? EaseExponentialInOut::create(back) : nullptr;
}

float EaseExponentialInOut::ease(float t) const
{
    return tween::exponentialEaseInOut(t);
}

EaseBackIn* EaseBackIn::create(ActionInterval* action)
{
    return createAutoreleased<EaseBackIn>(action);
}

EaseBackIn* EaseBackIn::clone() const
{
    return EaseBackIn::create(_inner->clone());
}

ActionEase* EaseBackIn::reverse() const
{
    ActionInterval* back = _inner->reverse();
    return back ? EaseBackOut::create(back) : nullptr;
}

float EaseBackIn::ease(float t) const
{
    // The result can leave the range 0 to 1, so the inner action must be able to show states
    // slightly outside its two ends.
    return tween::backEaseIn(t);
}

EaseBackOut* EaseBackOut::create(ActionInterval* action)
{
    return createAutoreleased<EaseBackOut>(action);
}

EaseBackOut* EaseBackOut::clone() const
{
    return EaseBackOut::create(_inner->clone());
}

ActionEase* EaseBackOut::reverse() const
{
    ActionInterval* back = _inner->reverse();
    // With the swap, the swing past the end that closed the forward run opens the return.
    return back ? EaseBackIn::create(back) : nullptr;
}

float EaseBackOut::ease(float t) const
{
    return tween::backEaseOut(t);
}

EaseBackInOut* EaseBackInOut::create(ActionInterval* action)
{
    return createAutoreleased<EaseBackInOut>(action);
}

EaseBackInOut* EaseBackInOut::clone() const
{
    return EaseBackInOut::create(_inner->clone());
}

ActionEase* EaseBackInOut::reverse() const
{
    ActionInterval* back = _inner->reverse();
    return back ? EaseBackInOut::create(back) : nullptr;
}

float EaseBackInOut::ease(float t) const
{
    return tween::backEaseInOut(t);
}

EaseBounceIn* EaseBounceIn::create(ActionInterval* action)
{
    return createAutoreleased<EaseBounceIn>(action);
}

EaseBounceIn* EaseBounceIn::clone() const
{
    return EaseBounceIn::create(_inner->clone());
}

ActionEase* EaseBounceIn::reverse() const
{
    ActionInterval* back = _inner->reverse();
    // The forward run bounces off its starting state, so the return has to bounce when it arrives
    // there, which is what the out curve does.
    return back ? EaseBounceOut::create(back) : nullptr;
}

float EaseBounceIn::ease(float t) const
{
    return tween::bounceEaseIn(t);
}

EaseBounceOut* EaseBounceOut::create(ActionInterval* action)
{
    return createAutoreleased<EaseBounceOut>(action);
}

EaseBounceOut* EaseBounceOut::clone() const
{
    return EaseBounceOut::create(_inner->clone());
}

ActionEase* EaseBounceOut::reverse() const
{
    ActionInterval* back = _inner->reverse();
    return back ? EaseBounceIn::create(back) : nullptr;
}

float EaseBounceOut::ease(float t) const
{
    return tween::bounceEaseOut(t);
}

EaseBounceInOut* EaseBounceInOut::create(ActionInterval* action)
{
    return createAutoreleased<EaseBounceInOut>(action);
}

EaseBounceInOut* EaseBounceInOut::clone() const
{
    return EaseBounceInOut::create(_inner->clone());
}

ActionEase* EaseBounceInOut::reverse() const
{
    ActionInterval* back = _inner->reverse();
    // There are bounces at both ends, so changing direction needs no other class.
    return back ? EaseBounceInOut::create(back) : nullptr;
}

float EaseBounceInOut::ease(float t) const
{
    return tween::bounceEaseInOut(t);
}

EaseElasticIn* EaseElasticIn::create(ActionInterval* action, float period)
{
    return createAutoreleased<EaseElasticIn>(action, period);
}

EaseElasticIn* EaseElasticIn::clone() const
{
    // The period travels with the copy; leaving it out would silently fall back to the default
    // argument.
    return EaseElasticIn::create(_inner->clone(), _period);
}

ActionEase* EaseElasticIn::reverse() const
{
    ActionInterval* back = _inner->reverse();
    // Only the end that swings changes; the same period keeps the spring's rhythm on the way back.
    return back ? EaseElasticOut::create(back, _period) : nullptr;
}

float EaseElasticIn::ease(float t) const
{
    return tween::elasticEaseIn(t, _period);
}

EaseElasticOut* EaseElasticOut::create(ActionInterval* action, float period)
{
    return createAutoreleased<EaseElasticOut>(action, period);
}

EaseElasticOut* EaseElasticOut::clone() const
{
    return EaseElasticOut::create(_inner->clone(), _period);
}

ActionEase* EaseElasticOut::reverse() const
{
    ActionInterval* back = _inner->reverse();
    return back ? EaseElasticIn::create(back, _period) : nullptr;
}

float EaseElasticOut::ease(float t) const
{
    return tween::elasticEaseOut(t, _period);
}

EaseElasticInOut* EaseElasticInOut::create(ActionInterval* action, float period)
{
    return createAutoreleased<EaseElasticInOut>(action, period);
}

EaseElasticInOut* EaseElasticInOut::clone() const
{
    return EaseElasticInOut::create(_inner->clone(), _period);
}

ActionEase* EaseElasticInOut::reverse() const
{
    ActionInterval* back = _inner->reverse();
    // The same class serves both directions, but the period must still be handed over, as it is
    // not part of the inner action.
    return back ? EaseElasticInOut::create(back, _period) : nullptr;
}

float EaseElasticInOut::ease(float t) const
{
    // Like the back curves, the swing overshoots, so the inner action may be sent past either end
    // before it settles.
    return tween::elasticEaseInOut(t, _period);
}

} // namespace engine

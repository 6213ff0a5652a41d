#pragma once

#include <string>

#include "myad/IMsgHandler.h"

// The member-function type a handler calls.
template <class T>
struct CHandlerFunction {
    using HandlerFun = void (T::*)(const std::string&);
};

// Binds one member function of one object to the promotion-server client's handler table.
template <class T>
class CMsgHandler : public IMsgHandler {
public:
    using HandlerFun = typename CHandlerFunction<T>::HandlerFun;

    CMsgHandler(T* receiver, HandlerFun function) : m_receiver(receiver), m_function(function) {}
    void dealWith(const std::string& message) override { (m_receiver->*m_function)(message); }

private:
    T* m_receiver;          // not owned
    HandlerFun m_function;  // the member to call
};

#pragma once

// The base of the managers that live for the whole process: getInstance makes the instance on
// first use; releaseInstance deletes it and clears the pointer, and does nothing when there is
// none. Engine thread only.
template <class T>
class CSingleton {
public:
    static T* getInstance()
    {
        if (s_instance == nullptr)
            s_instance = new T();
        return s_instance;
    }

    static void releaseInstance()
    {
        T* instance = s_instance;
        s_instance = nullptr;
        delete instance;
    }

    static bool hasInstance() { return s_instance != nullptr; }

protected:
    CSingleton() { s_instance = nullptr; }
    // For an instance made by its own create rather than by getInstance, which stands as the
    // current one until it goes.
    static void setInstance(T* instance) { s_instance = instance; }
    virtual ~CSingleton() { s_instance = nullptr; }

private:
    static inline T* s_instance = nullptr;
};

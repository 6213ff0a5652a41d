#pragma once

// A field with its virtual getter and setter, declared together so that the fields keep the
// order in which the models list them. The field itself stays protected.
#define MODEL_PROPERTY(varType, varName, funName, initial)                                        \
protected:                                                                                         \
    varType varName = initial;                                                                     \
                                                                                                   \
public:                                                                                            \
    virtual varType get##funName() const { return varName; }                                      \
    virtual void set##funName(varType var) { varName = var; }

// The same for a text field, passed by reference.
#define MODEL_PROPERTY_TEXT(varName, funName)                                                      \
protected:                                                                                         \
    std::string varName;                                                                           \
                                                                                                   \
public:                                                                                            \
    virtual const std::string& get##funName() const { return varName; }                           \
    virtual void set##funName(const std::string& var) { varName = var; }

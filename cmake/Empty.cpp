// Keeps an otherwise empty static library valid.
namespace engine { void emptyTranslationUnit() {} }

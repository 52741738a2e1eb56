#include <thread>

#include "platform/device/jni/JniBridge.h"
#include "support/AppTest.h"

namespace miravo {
namespace {

/// One Java machine for the whole process, since JNI offers no second. Its class path holds only
/// the loader of the fixture's folder, so that the fixture is an app class that the system's class
/// loader does not find.
JNIEnv& Java() {
  static JNIEnv* const env = [] {
    std::string classPath = std::string("-Djava.class.path=") + MIRAVO_JAVA_LOADER;
    JavaVMOption options[] = {{.optionString = classPath.data()},
                              {.optionString = const_cast<char*>("-XX:+UseSerialGC")},
                              {.optionString = const_cast<char*>("-Xrs")}};
    JavaVMInitArgs arguments{.version = JNI_VERSION_1_8,
                             .nOptions = std::size(options),
                             .options = options,
                             .ignoreUnrecognized = JNI_FALSE};
    JavaVM* vm = nullptr;
    void* created = nullptr;
    if (JNI_CreateJavaVM(&vm, &created, &arguments) != JNI_OK) std::abort();
    return static_cast<JNIEnv*>(created);
  }();
  return *env;
}

constexpr std::string_view kFixture = "miravo.test.JniFixture";

class JniBridgeTest : public AppTest {
 protected:
  JniBridgeTest() {
    JNIEnv& env = Java();
    _system = Make<JniBridge>(env, env.FindClass("miravo/test/FixtureLoader"));
    const JavaObject loader =
        _system->New("miravo.test.FixtureLoader", "(Ljava/lang/String;)V", MIRAVO_JAVA_APP);
    const JavaObject appClass = JavaAs<JavaObject>(_system->Call(
        loader, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;", std::string(kFixture)));
    _appClass = appClass;
  }

  Ref<JniBridge> MakeBridge(std::optional<JavaMember> activity = {}) {
    return Make<JniBridge>(Java(), static_cast<jclass>(_appClass.Handle().get()),
                           std::move(activity));
  }

  Ref<JniBridge> _system;
  JavaObject _appClass;
};

TEST_F(JniBridgeTest, ValuesCrossAsTheSignatureSays) {
  const auto java = MakeBridge();
  EXPECT_EQ(JavaAs<std::string>(java->CallStatic(
                kFixture, "describe", "(ZBCSIJFDLjava/lang/String;)Ljava/lang/String;", true,
                int32_t{-7}, int32_t{0x41}, int32_t{-300}, int32_t{70000}, int64_t{1} << 40, 1.5f,
                0.25, std::monostate())),
            "true -7 65 -300 70000 1099511627776 1.5 0.25 null");
  EXPECT_EQ(JavaAs<int64_t>(java->CallStatic(kFixture, "sum", "(IJ)J", int32_t{2}, int32_t{3})), 5);
  EXPECT_EQ(JavaAs<double>(java->CallStatic(kFixture, "half", "(F)D", 3.0)), 1.5);
  EXPECT_EQ(
      JavaAs<bool>(java->CallStatic(kFixture, "isNull", "(Ljava/lang/Object;)Z", std::monostate())),
      true);
  EXPECT_EQ(JavaAs<int32_t>(java->GetStaticField(kFixture, "version", "I")), 33);
  EXPECT_EQ(JavaAs<std::vector<std::string>>(java->CallStatic(
                kFixture, "words", "(Ljava/lang/String;)[Ljava/lang/String;", "a 乐园 c")),
            (std::vector<std::string>{"a", "乐园", "c"}));
  EXPECT_EQ(JavaAs<std::string>(java->CallStatic(kFixture, "join",
                                                 "([Ljava/lang/String;)Ljava/lang/String;",
                                                 std::vector<std::string>{"x", "y"})),
            "x+y");
  EXPECT_TRUE(std::holds_alternative<std::monostate>(
      java->CallStatic(kFixture, "show", "(Ljava/lang/Object;)V", std::monostate())));

  const JavaObject built = java->New(kFixture, "(Ljava/lang/String;)V", "ab");
  java->Call(built, "append", "(Ljava/lang/String;)Lmiravo/test/JniFixture;", "c");
  EXPECT_EQ(JavaAs<std::string>(java->Call(built, "toString", "()Ljava/lang/String;")), "abc");
}

TEST_F(JniBridgeTest, TextsKeepEveryCharacter) {
  const auto java = MakeBridge();
  const auto echo = [&](std::string text) {
    return JavaAs<std::string>(
        java->CallStatic(kFixture, "echo", "(Ljava/lang/String;)Ljava/lang/String;", text));
  };
  EXPECT_EQ(JavaAs<std::string>(java->GetStaticField(kFixture, "greeting", "Ljava/lang/String;")),
            "你好 🎢");
  const std::string texts[] = {"", "plain", "欢迎来到乐园", "🎢🎡 ok", std::string("a\0b", 3)};
  for (const std::string& text : texts) {
    EXPECT_EQ(echo(text), text);
  }
  // One character beyond the first plane is two units in Java, and not four bytes of nonsense.
  EXPECT_EQ(JavaAs<int32_t>(java->CallStatic(kFixture, "units", "(Ljava/lang/String;)I", "🎢")), 2);
  // What is not UTF-8 arrives as replacement characters, one for each broken sequence.
  EXPECT_EQ(echo("a\xff"
                 "b\xe4\xbd"
                 "c\xed\xa0\x80"
                 "d"),
            "a\uFFFDb\uFFFDc\uFFFDd");
}

TEST_F(JniBridgeTest, FailuresBecomeErrorsAndLeaveNothingPending) {
  const auto java = MakeBridge();
  const std::pair<std::function<void()>, std::string> cases[] = {
      {[&] { java->CallStatic(kFixture, "fail", "(Ljava/lang/String;)V", "坏了 💥"); },
       "java.lang.IllegalStateException: 坏了 💥"},
      {[&] { java->CallStatic(kFixture, "missing", "()V"); }, "java.lang.NoSuchMethodError"},
      {[&] { java->GetStaticField(kFixture, "version", "J"); }, "java.lang.NoSuchFieldError"},
      {[&] { java->CallStatic("miravo.test.Absent", "run", "()V"); },
       "java.lang.ClassNotFoundException: miravo.test.Absent"},
      {[&] { java->CallStatic(kFixture, "sum", "(IJ)J", "2", int64_t{3}); },
       "Argument 1 should be of the type I, not a text"},
      {[&] { java->CallStatic(kFixture, "sum", "(IJ)J", int64_t{1} << 40, int64_t{3}); },
       "Argument 1 should be of the type I, not a long"},
      {[&] { java->CallStatic(kFixture, "sum", "(IJ)J", int32_t{1}); }, "takes 2 arguments, not 1"},
      {[&] { java->CallStatic(kFixture, "sum", "(IJ"); }, "not a JNI signature"},
      {[&] { java->Call(JavaObject(), "toString", "()Ljava/lang/String;"); }, "called on null"},
  };
  for (const auto& [call, message] : cases) {
    EXPECT_THAT(call, ThrowsMessage<JavaError>(HasSubstr(message))) << message;
    EXPECT_EQ(JavaAs<int64_t>(java->CallStatic(kFixture, "sum", "(IJ)J", int32_t{1}, int64_t{1})),
              2);
  }
}

TEST_F(JniBridgeTest, AnotherThreadFindsTheAppsClassesThroughTheirLoader) {
  const auto java = MakeBridge();
  std::string fromApp;
  std::string fromSystem;
  std::thread([&] {
    fromApp = JavaAs<std::string>(
        java->CallStatic(kFixture, "echo", "(Ljava/lang/String;)Ljava/lang/String;", "线程"));
    try {
      _system->CallStatic(kFixture, "echo", "(Ljava/lang/String;)Ljava/lang/String;", "");
    } catch (const JavaError& error) {
      fromSystem = error.what();
    }
  }).join();
  EXPECT_EQ(fromApp, "线程");
  EXPECT_THAT(fromSystem, HasSubstr("ClassNotFoundException"));
}

TEST_F(JniBridgeTest, TheLastCopyOfAnObjectReleasesIt) {
  const auto java = MakeBridge();
  const auto isKept = [&] {
    return JavaAs<bool>(java->CallStatic(kFixture, "isLastObjectKept", "()Z"));
  };
  {
    JavaObject first = java->New(kFixture, "(Ljava/lang/String;)V", "");
    const JavaObject copy = first;
    first = {};
    EXPECT_TRUE(isKept());
  }
  EXPECT_FALSE(isKept());

  // Made, used and dropped on a thread of its own, which is detached as it ends.
  std::thread([&] {
    const JavaObject object = java->New(kFixture, "(Ljava/lang/String;)V", "");
    java->Call(object, "append", "(Ljava/lang/String;)Lmiravo/test/JniFixture;", "x");
  }).join();
  EXPECT_FALSE(isKept());
}

TEST_F(JniBridgeTest, TheActivityIsReadWhereTheHostSaid) {
  const JavaObject shown = MakeBridge()->New(kFixture, "(Ljava/lang/String;)V", "activity");
  const std::string kClass(kFixture);
  for (const auto& where :
       {JavaMember{kClass, "activity", "Ljava/lang/Object;"},
        JavaMember{"miravo/test/JniFixture", "currentActivity", "()Ljava/lang/Object;"}}) {
    const auto java = MakeBridge(where);
    java->CallStatic(kFixture, "show", "(Ljava/lang/Object;)V", std::monostate());
    EXPECT_THAT([&] { java->CurrentActivity(); },
                ThrowsMessage<JavaError>(HasSubstr("gives no activity now")));
    java->CallStatic(kFixture, "show", "(Ljava/lang/Object;)V", shown);
    EXPECT_EQ(JavaAs<std::string>(
                  java->Call(java->CurrentActivity(), "toString", "()Ljava/lang/String;")),
              "activity");
  }
  EXPECT_THAT([&] { MakeBridge()->CurrentActivity(); },
              ThrowsMessage<JavaError>(HasSubstr("did not say where")));
}

}  // namespace
}  // namespace miravo

list(APPEND ZAUCH_CORE_TESTS online/DictListTest.cpp)
list(APPEND ZAUCH_GUI_TESTS online/LocalHttpServer.cpp online/DictListFetcherTest.cpp online/OnlineWindowTest.cpp)
list(APPEND ZAUCH_X11_TESTS online/LocalHttpServer.cpp online/OnlineWindowX11Test.cpp online/OnlineDownloadsX11Test.cpp)

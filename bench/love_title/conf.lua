-- The comparison title's window: the game's portrait size, vsync off (the loop paces itself).
function love.conf(t)
    t.identity = "quiz-title-anchor"
    t.window.title = "Quiz Stage"
    t.window.width = 540
    t.window.height = 960
    t.window.resizable = true
    t.window.vsync = 0
    t.modules.joystick = false
    t.modules.physics = false
    t.modules.video = false
    t.modules.touch = false
end

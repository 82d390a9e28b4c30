#version 330

// The upper sky layer, its alpha times "opacity" (1 until the scene's
// weather, which adds USE_OPACITY, sets it).
uniform sampler2D diffuseMap;
uniform float opacity;

in vec2 texCoord;

out vec4 fragColour;

void main()
{
    vec4 sky = texture(diffuseMap, texCoord);
    fragColour = vec4(sky.rgb, sky.a * opacity);
}

#version 330

// Wood lit by the fire with the lava glowing through its cracks (low alpha).
uniform sampler2D lavaMap;
uniform sampler2D woodMap;
uniform vec4 surfaceAmbient;

in vec2 lavaCoord;
in vec2 woodCoord;

out vec4 fragColour;

void main()
{
    vec4 wood = texture(woodMap, woodCoord);
    vec3 lava = texture(lavaMap, lavaCoord).rgb;
    vec3 glow = lava * (1.0 - wood.a) * 1.6;
    fragColour = vec4(wood.rgb * surfaceAmbient.rgb + glow, 1.0);
}

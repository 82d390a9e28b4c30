#version 330

// A soft round snow flake.
in vec2 cornerCoord;
in vec4 tint;

out vec4 fragColour;

void main()
{
    vec2 d = cornerCoord * 2.0 - 1.0;
    float round = clamp(1.0 - dot(d, d), 0.0, 1.0);
    fragColour = vec4(tint.rgb * vec3(0.92, 0.95, 1.0), tint.a * round);
}
